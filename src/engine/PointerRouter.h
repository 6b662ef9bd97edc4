#pragma once
// Routes the pointer to widgets: enter and exit as it moves over them, down and
// up on the widget under it, a tap (click) when down and up land on the same
// widget, and drags to the nearest widget that handles them (a scroll view). A
// drag longer than DRAG_THRESHOLD cancels the tap. Scripts can also tap a named
// node directly. On a touch screen the first finger down acts as the pointer.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Backend.h"

class Engine;
class Node;

class PointerRouter {
public:
    static constexpr float DRAG_THRESHOLD = 12;

    explicit PointerRouter(Engine& engine) : engine_(engine) {}

    void Handle(const InputEvent& e);
    // Enter, down, up, tap and exit straight on one node's widgets.
    void TapNode(Node& node);
    // Clears every reference to a node that is going away.
    void Forget(const Node* node);

    Node* Hovered() const { return hovered_; }
    Node* Pressed() const { return pressed_; }

private:
    Node* HandlerAt(Vec2 p, bool drag);
    void Send(Node* node, int kind, Vec2 position, Vec2 delta = {});
    void MoveTo(Vec2 p);
    void HandleTouch(const InputEvent& e);

    Engine& engine_;
    Node* hovered_ = nullptr;
    Node* pressed_ = nullptr;
    Node* dragTarget_ = nullptr;
    bool dragging_ = false;
    bool held_ = false;
    Vec2 downPosition_;
    Vec2 lastPosition_;
    std::optional<int64_t> primaryTouch_;
};
