#pragma once
// An expandable list row: tapping its header (a node with a Button, found when
// the component starts) opens or closes its body. The body sits under the header; the row's height is the
// header's height, plus the body's height while open, so a VerticalLayout above
// it moves the rows below. Listeners hear every change. A kind of row that
// shows its body or sizes itself otherwise overrides ShowBody and Layout
// (screens/levels/RowExpander.h).

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"

class Expandable : public Component {
public:
    Expandable(Node* header, Node* body) : header(header), body(body) {}

    Node* header;
    Node* body;
    float headerHeight = 160;

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    void Toggle() { SetExpanded(!expanded_); }
    void AddListener(std::function<void(bool)> listener) {
        listeners_.push_back(std::make_shared<std::function<void(bool)>>(std::move(listener)));
    }

    void Awake() override;
    void Start() override;
    void Layout() override;
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const std::function<Node*(Node*)>& copyOf) override;

protected:
    // Shows or hides what the header opens.
    virtual void ShowBody(bool shown);

    bool expanded_ = false;

private:
    bool wired_ = false;
    std::vector<std::shared_ptr<std::function<void(bool)>>> listeners_;
};
