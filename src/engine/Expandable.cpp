/*
 * Keeps a row open or closed. SetExpanded stores the new state, has ShowBody switch the body, lays
 * the row out again and only then tells the listeners. Awake applies the stored state, and Start
 * connects the header's Button to Toggle.
 */
#include "engine/Expandable.h"

#include "engine/Button.h"
#include "engine/Engine.h"

void Expandable::ShowBody(bool shown) {
    if (body)
        body->SetActive(shown);
}

void Expandable::Awake() { ShowBody(expanded_); }

void Expandable::Start() {
    if (!header || wired_)
        return;
    if (auto* button = header->GetComponent<Button>()) {
        // Set only once a Button is found, so a repeated Start cannot add a second Toggle that
        // would undo the first.
        wired_ = true;
        button->AddListener([this] { Toggle(); });
    }
}

void Expandable::SetExpanded(bool expanded) {
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    ShowBody(expanded);
    Layout();
    auto listeners = listeners_;
    for (auto& l : listeners)
        GetEngine().SafeCall("Expandable listener of", GetNode().Name(), [&] { (*l)(expanded); });
}

void Expandable::Layout() {
    Node& row = GetNode();
    if (header) {
        header->transform.anchorMin = {0, 1};
        header->transform.anchorMax = {1, 1};
        header->transform.pivot = {0.5f, 1};
        header->transform.anchoredPosition = {0, 0};
        header->transform.sizeDelta = {0, headerHeight};
    }
    float bodyHeight = 0;
    if (body && expanded_) {
        // With a header of 160 and a body of 300 the row is 460 high when open and 160 when
        // closed.
        bodyHeight = body->transform.sizeDelta.y;
        body->transform.anchorMin = {0, 1};
        body->transform.anchorMax = {1, 1};
        body->transform.pivot = {0.5f, 1};
        body->transform.anchoredPosition = {0, -headerHeight};
        body->transform.sizeDelta.x = 0;
    }
    row.transform.sizeDelta.y = headerHeight + bodyHeight;
}

// The copy points at the original's nodes until RemapReferences runs, and it starts unwired and
// without listeners.
std::unique_ptr<Component> Expandable::Clone() const {
    auto copy = std::make_unique<Expandable>(header, body);
    copy->headerHeight = headerHeight;
    copy->expanded_ = expanded_;
    return copy;
}

void Expandable::RemapReferences(const std::function<Node*(Node*)>& copyOf) {
    header = copyOf(header);
    body = copyOf(body);
}
