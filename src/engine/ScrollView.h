#pragma once
// A vertical scroll view on a viewport node: the finger (or mouse) drags the
// content node up and down, a flick keeps it moving with inertia that dies away,
// the wheel scrolls, and the content never leaves the viewport (its top stays at
// the viewport's top when it is shorter). The viewport clips its children, for
// drawing and for taps.

#include <memory>

#include "engine/Component.h"

class ScrollView : public Component {
public:
    Node* content = nullptr;
    bool inertia = true;
    float decelerationRate = 0.135f;   // velocity kept after one second
    float wheelStep = 120;             // canvas units per wheel step

    // 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float Velocity() const { return velocity_; }
    bool Dragging() const { return dragging_; }

    void Update() override;
    void Layout() override { Clamp(); }
    bool ClipsChildren() const override { return true; }
    bool IsRaycastTarget() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(Vec2 wheelSteps) override;
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const std::function<Node*(Node*)>& copyOf) override;

private:
    // Moves the content down the canvas by dy canvas units.
    void MoveContent(float dy);
    void Clamp();

    float velocity_ = 0;       // canvas units per second, y down
    bool dragging_ = false;
    float dragVelocity_ = 0;
    bool movedThisFrame_ = false;
};
