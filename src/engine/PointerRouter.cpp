/*
 * Turns input events into calls on the components of single nodes. Handle takes each event, MoveTo
 * keeps the hovered node up to date and starts drags, and Send delivers the calls; the first
 * finger's touches are rewritten as pointer events and pass through Handle again. The hovered,
 * pressed and dragged nodes are plain pointers kept between events, so Forget must be called
 * before a node is deleted.
 */
#include "engine/PointerRouter.h"

#include "engine/Engine.h"
#include "engine/Geometry.h"

namespace {

enum Kind { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag };

bool Handles(const Component& c, bool drag) {
    return c.enabled && (drag ? c.HandlesDrag() : c.HandlesPointer());
}

}  // namespace

// Climbs from the hit node to the nearest one with an enabled component of the wanted kind, so a
// hit on a plain child reaches the widget around it. Returns null when there is none.
Node* PointerRouter::HandlerAt(Vec2 p, bool drag) {
    for (Node* n = engine_.HitTest(p); n; n = n->Parent())
        for (auto& c : n->Components())
            if (Handles(*c, drag))
                return n;
    return nullptr;
}

void PointerRouter::Send(Node* node, int kind, Vec2 position, Vec2 delta) {
    // Lets callers pass a remembered node without checking it: one that is null or marked
    // destroyed gets nothing.
    if (!node || node->IsDestroyed())
        return;
    PointerEvent e{position, delta};
    bool drag = kind == BeginDrag || kind == Drag || kind == EndDrag;
    // Components may be added while handling; walk by index over the count now.
    size_t count = node->ComponentCount();
    for (size_t i = 0; i < count && i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        // Asked again for each component, as an earlier handler may have just disabled this one.
        if (!Handles(*c, drag))
            continue;
        engine_.SafeCall("Pointer event on", node->Name(), [&] {
            switch (kind) {
            case Enter: c->OnPointerEnter(e); break;
            case Exit: c->OnPointerExit(e); break;
            case Down: c->OnPointerDown(e); break;
            case Up: c->OnPointerUp(e); break;
            case Click: c->OnPointerClick(e); break;
            case BeginDrag: c->OnBeginDrag(e); break;
            case Drag: c->OnDrag(e); break;
            case EndDrag: c->OnEndDrag(e); break;
            }
        });
    }
}

void PointerRouter::MoveTo(Vec2 p) {
    Vec2 delta = p - lastPosition_;
    lastPosition_ = p;
    // The distance is taken from where the press began, not from the last move: three moves of 5
    // in a line reach 5, 10 and 15, and the third starts the drag.
    if (held_ && !dragging_ && dragTarget_ && Length(p - downPosition_) > DRAG_THRESHOLD) {
        dragging_ = true;
        // A pressed node other than the drag target gets its Up now and is dropped, so no click
        // can follow. If one node is both, it stays pressed until the release, where dragging_
        // holds back the click.
        if (pressed_ && pressed_ != dragTarget_) {
            Send(pressed_, Up, p);
            pressed_ = nullptr;
        }
        Send(dragTarget_, BeginDrag, p, delta);
    } else if (dragging_ && (delta.x != 0 || delta.y != 0)) {
        Send(dragTarget_, Drag, p, delta);
    }
    // Done during a press or drag too, so hover can move to another node while pressed_ stays.
    Node* now = HandlerAt(p, false);
    if (now != hovered_) {
        Send(hovered_, Exit, p);
        hovered_ = now;
        Send(hovered_, Enter, p);
    }
}

void PointerRouter::Handle(const InputEvent& e) {
    switch (e.kind) {
    case InputKind::PointerMove:
        MoveTo(e.position);
        break;
    case InputKind::PointerDown:
        // Updates hovered_ first, as pressed_ is taken from it; a finger lands without any move
        // before it.
        MoveTo(e.position);
        held_ = true;
        dragging_ = false;
        downPosition_ = e.position;
        pressed_ = hovered_;
        dragTarget_ = HandlerAt(e.position, true);
        Send(pressed_, Down, e.position);
        break;
    case InputKind::PointerUp: {
        MoveTo(e.position);
        // Cleared before the calls, so Pressed() is already null inside the Up and Click handlers.
        Node* pressed = pressed_;
        pressed_ = nullptr;
        held_ = false;
        if (pressed) {
            Send(pressed, Up, e.position);
            // Looked up again after Up, whose handler may have changed what lies under the
            // pointer.
            if (!dragging_ && HandlerAt(e.position, false) == pressed)
                Send(pressed, Click, e.position);
        }
        if (dragging_)
            Send(dragTarget_, EndDrag, e.position);
        dragging_ = false;
        dragTarget_ = nullptr;
        break;
    }
    case InputKind::Wheel:
        // The wheel goes to the nearest node that handles drags, at the last known pointer
        // position.
        if (Node* target = HandlerAt(lastPosition_, true))
            for (auto& c : target->Components())
                if (Handles(*c, true))
                    engine_.SafeCall("Scroll on", target->Name(), [&] { c->OnScroll(e.wheel); });
        break;
    case InputKind::TouchBegan:
    case InputKind::TouchMoved:
    case InputKind::TouchEnded:
    case InputKind::TouchCanceled:
        HandleTouch(e);
        break;
    default:
        break;
    }
}

namespace {

InputEvent AsPointer(InputKind kind, const InputEvent& touch) {
    InputEvent e;
    e.kind = kind;
    e.position = touch.position;
    return e;
}

}  // namespace

void PointerRouter::HandleTouch(const InputEvent& e) {
    // The first finger on the screen is the pointer until it lifts; other fingers
    // only reach the touch list (pinch zoom reads them there). A finger does not
    // hover, so its widget is left again when it lifts.
    if (e.kind == InputKind::TouchBegan) {
        if (primaryTouch_)
            return;
        primaryTouch_ = e.touchId;
        Handle(AsPointer(InputKind::PointerDown, e));
        return;
    }
    // Ignores other fingers, and everything while no finger acts as the pointer.
    if (!primaryTouch_ || *primaryTouch_ != e.touchId)
        return;
    if (e.kind == InputKind::TouchMoved) {
        Handle(AsPointer(InputKind::PointerMove, e));
        return;
    }
    if (e.kind == InputKind::TouchCanceled) {
        // A cancelled touch ends the press without a tap.
        Send(pressed_, Up, e.position);
        if (dragging_)
            Send(dragTarget_, EndDrag, e.position);
        pressed_ = nullptr;
        dragTarget_ = nullptr;
        held_ = dragging_ = false;
    } else {
        Handle(AsPointer(InputKind::PointerUp, e));
    }
    // Runs for a lifted and a cancelled finger alike, and frees the place for the next finger
    // down.
    Send(hovered_, Exit, e.position);
    hovered_ = nullptr;
    primaryTouch_.reset();
}

// Skips the hit test, so a node that is covered or inactive gets the calls too. The pressed and
// dragged nodes are not touched.
void PointerRouter::TapNode(Node& node) {
    Vec2 centre{node.CanvasRect().x + node.CanvasRect().w / 2, node.CanvasRect().y + node.CanvasRect().h / 2};
    Send(&node, Enter, centre);
    Send(&node, Down, centre);
    Send(&node, Up, centre);
    Send(&node, Click, centre);
    Send(&node, Exit, centre);
    // The node has just had its Exit; forgetting it keeps the next move from sending a second one.
    if (hovered_ == &node)
        hovered_ = nullptr;
}

void PointerRouter::Forget(const Node* node) {
    if (hovered_ == node)
        hovered_ = nullptr;
    if (pressed_ == node)
        pressed_ = nullptr;
    if (dragTarget_ == node) {
        dragTarget_ = nullptr;
        // Without a target the drag is over, and no Drag or EndDrag follows.
        dragging_ = false;
    }
}
