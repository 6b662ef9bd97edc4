/*
 * Switches a set's row between header height and full height, showing or hiding its tiles to
 * match.
 */
#include "screens/levels/RowExpander.h"

#include "engine/Node.h"

void RowExpander::ShowBody(bool shown) {
    for (Node* node : tiles)
        node->SetActive(shown);
}

void RowExpander::Layout() { GetNode().transform.sizeDelta.y = expanded_ ? maxHeight : headerHeight; }

std::unique_ptr<Component> RowExpander::Clone() const {
    auto copy = std::make_unique<RowExpander>();
    copy->header = header;
    copy->tiles = tiles;
    copy->headerHeight = headerHeight;
    copy->maxHeight = maxHeight;
    copy->expanded_ = expanded_;
    return copy;   // listeners belong to the original row
}

// Clone copies the node pointers as they are, so a copied row needs this call to point at its own
// header and tiles.
void RowExpander::RemapReferences(const std::function<Node*(Node*)>& copyOf) {
    header = copyOf(header);
    for (Node*& node : tiles)
        node = copyOf(node);
}
