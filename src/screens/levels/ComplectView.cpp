/*
 * Points a cloned row at the components on its own nodes, so that filling the row leaves its
 * template alone.
 */
#include "screens/levels/ComplectView.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "screens/levels/RowExpander.h"

namespace {

// The same component on the copy of its node.
template <typename T>
T* OnCopy(T* component, const std::function<Node*(Node*)>& copyOf) {
    if (!component)
        return nullptr;
    Node* copy = copyOf(&component->GetNode());
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace

// Clone copies the pointers still aimed at the template's parts; a null one, or one whose node has
// no copy, ends up null.
void ComplectView::RemapReferences(const std::function<Node*(Node*)>& copyOf) {
    for (int k = 0; k < LEVELS; ++k) {
        images[k] = OnCopy(images[k], copyOf);
        frames[k] = OnCopy(frames[k], copyOf);
        buttons[k] = OnCopy(buttons[k], copyOf);
    }
    name = OnCopy(name, copyOf);
    theme = OnCopy(theme, copyOf);
    progress = OnCopy(progress, copyOf);
    button = OnCopy(button, copyOf);
    expandable = OnCopy(expandable, copyOf);
}
