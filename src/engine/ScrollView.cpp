/*
 * Moves a content node up and down behind a viewport. Drag, wheel and inertia all go through
 * MoveContent and then Clamp, which compares canvas rectangles. A drag gathers a smoothed speed in
 * dragVelocity_; its end hands that to velocity_, which Update spends frame by frame.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

void ScrollView::MoveContent(float dy) {
    if (!content)
        return;
    float scale = content->WorldScale().y;
    // A content scaled to zero has no local distance that matches dy, and the division below needs
    // a divisor.
    if (scale == 0)
        return;
    // The content's transform has y up; the canvas has y down.
    content->transform.anchoredPosition.y -= dy / scale;
}

void ScrollView::Clamp() {
    if (!content)
        return;
    Rect view = GetNode().CanvasRect();
    Rect c = content->CanvasRect();
    float target = c.y;
    if (c.h <= view.h) {
        target = view.y;
    } else {
        // The content's top may lie between two limits: with a view at y 100, 400 high, and a
        // content 1000 high, from -500 (bottom shown) to 100 (top shown).
        target = std::min(target, view.y);
        target = std::max(target, view.y + view.h - c.h);
    }
    // Differences this small are left alone, so rounding at an edge does not end a flick by
    // clearing velocity_.
    if (std::abs(target - c.y) > 1e-3f) {
        MoveContent(target - c.y);
        velocity_ = 0;
    }
}

float ScrollView::VerticalNormalizedPosition() const {
    if (!content)
        return 1;
    Rect view = GetNode().CanvasRect();
    Rect c = content->CanvasRect();
    float range = c.h - view.h;
    if (range <= 0)
        return 1;
    return std::clamp(1 - (view.y - c.y) / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    if (!content)
        return;
    Rect view = GetNode().CanvasRect();
    Rect c = content->CanvasRect();
    float range = std::max(0.0f, c.h - view.h);
    float targetY = view.y - (1 - std::clamp(value, 0.0f, 1.0f)) * range;
    MoveContent(targetY - c.y);
    velocity_ = 0;
}

void ScrollView::Update() {
    float dt = GetEngine().Time().unscaledDeltaTime;
    if (dragging_) {
        // A finger held still loses its flick.
        if (!movedThisFrame_)
            dragVelocity_ *= std::pow(0.5f, dt * 10);
        movedThisFrame_ = false;
        return;
    }
    if (!inertia || velocity_ == 0)
        return;
    MoveContent(velocity_ * dt);
    // The power makes the decay independent of the frame rate: at 0.135, two half-second steps
    // leave the same share as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < 1)
        velocity_ = 0;
    Clamp();
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    dragging_ = true;
    velocity_ = 0;
    dragVelocity_ = 0;
    OnDrag(e);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    MoveContent(e.delta.y);
    Clamp();
    // The lower bound keeps a zero or tiny frame time from giving an endless speed. From rest, 10
    // units in 1/60 s is 600 per second, averaged to 300.
    float dt = std::max(GetEngine().Time().unscaledDeltaTime, 1.0f / 240);
    dragVelocity_ = 0.5f * dragVelocity_ + 0.5f * (e.delta.y / dt);
    movedThisFrame_ = true;
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    velocity_ = inertia ? dragVelocity_ : 0;
}

void ScrollView::OnScroll(Vec2 wheelSteps) {
    MoveContent(wheelSteps.y * wheelStep);
    Clamp();
}

// The copy starts at rest, and its content is still the original's node until RemapReferences maps
// it.
std::unique_ptr<Component> ScrollView::Clone() const {
    auto copy = std::make_unique<ScrollView>();
    copy->content = content;
    copy->inertia = inertia;
    copy->decelerationRate = decelerationRate;
    copy->wheelStep = wheelStep;
    return copy;
}

void ScrollView::RemapReferences(const std::function<Node*(Node*)>& copyOf) { content = copyOf(content); }
