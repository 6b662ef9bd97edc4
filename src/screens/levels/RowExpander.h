#pragma once
// Opens and closes an open set's row of the levels list: tapping the header
// shows the level tiles (children of the row itself, so scripts reach them as
// "complectRows[2]/buttons[5]") and the row grows to its maximum height; tapping
// again hides them and the row shrinks back to the header. Listeners hear every
// change, opening or closing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"

class RowExpander : public Component {
public:
    Node* header = nullptr;        // a node with a Button
    std::vector<Node*> body;       // shown only while open
    float headerHeight = 216;
    float maxHeight = 1176;        // the row's height while open

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    void Toggle() { SetExpanded(!expanded_); }
    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }

    void Awake() override;
    void Start() override;
    void Layout() override;
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const std::function<Node*(Node*)>& copyOf) override;

private:
    bool expanded_ = false;
    bool wired_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};
