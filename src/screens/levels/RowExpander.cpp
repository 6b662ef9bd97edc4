#include "screens/levels/RowExpander.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"

void RowExpander::Awake() {
    for (Node* node : body)
        node->SetActive(expanded_);
}

void RowExpander::Start() {
    if (!header || wired_)
        return;
    if (auto* button = header->GetComponent<Button>()) {
        wired_ = true;
        button->AddListener([this] { Toggle(); });
    }
}

void RowExpander::SetExpanded(bool expanded) {
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    for (Node* node : body)
        node->SetActive(expanded);
    Layout();
    auto listeners = listeners_;
    for (auto& listener : listeners)
        GetEngine().SafeCall("row listener of " + GetNode().Name(), [&] { listener(expanded); });
}

void RowExpander::Layout() { GetNode().transform.sizeDelta.y = expanded_ ? maxHeight : headerHeight; }

std::unique_ptr<Component> RowExpander::Clone() const {
    auto copy = std::make_unique<RowExpander>();
    copy->header = header;
    copy->body = body;
    copy->headerHeight = headerHeight;
    copy->maxHeight = maxHeight;
    copy->expanded_ = expanded_;
    return copy;   // listeners belong to the original row
}

void RowExpander::RemapReferences(const std::function<Node*(Node*)>& copyOf) {
    header = copyOf(header);
    for (Node*& node : body)
        node = copyOf(node);
}
