/*
 * Keeps tap listeners under increasing ids and runs them through SafeCall, so when one throws the
 * next still runs.
 */
#include "engine/Button.h"

#include "engine/Engine.h"

int Button::AddListener(std::function<void()> listener) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::make_shared<std::function<void()>>(std::move(listener)));
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Button::Click() {
    if (!IsInteractable())
        return;
    // The copy keeps the loop valid when a listener changes the list; one added during a click
    // first runs on the next.
    auto listeners = listeners_;
    for (auto& entry : listeners) {
        std::function<void()>& listener = *entry.second;
        GetEngine().SafeCall("Tap on", GetNode().Name(), [&listener] { listener(); });
    }
}

std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>();
    copy->interactable = interactable;
    copy->enabled = enabled;
    return copy;
}
