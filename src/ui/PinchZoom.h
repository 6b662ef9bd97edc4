#pragma once
// Zooming and moving the enlarged level picture. At start the component puts
// a pivot node ("ParentObject") between the picture and its parent; two
// fingers spreading or closing scale the pivot about the point between them,
// one finger drags the picture within bounds that grow with the zoom, and a
// double tap, or letting go below the original size, restores the first view.
// On a desktop the mouse wheel zooms about the pointer and a drag with the
// button held moves the picture within the same bounds.
// Positions are world positions (canvas units, origin at the centre, y up).

#include "engine/Component.h"
#include "engine/Geometry.h"

class Node;

class PinchZoom : public Behaviour {
public:
    float scale_factor = 0.07f;
    float MAXSCALE = 2.8f;
    float MIN_SCALE = 0.6f;
    bool isMousePressed = false;
    Vec2 prevDist;
    Vec2 curDist;
    Vec2 midPoint;
    Vec2 ScreenSize;
    Vec2 originalPos;
    Node* parentObject = nullptr;
    // The pivot position of the last zoom step, shared by every instance.
    static Vec2 prevPos;

    void Start() override;
    void Update() override;

    // Pivot back to scale 1 at its first place, the picture at its first position.
    void Reset();
    // q held within ±ScreenSize × (scale − 1) on each axis.
    Vec2 Clamp(Vec2 q, Vec2 scale) const;
    // Scales the pivot to `s` about the world point `f`, keeping the picture in place on screen.
    void ScaleAbout(Vec2 s, Vec2 f);
    // The two-finger step with the fingers at a0/a1 now and b0/b1 one frame ago
    // (canvas points); `ended` when one of them was lifted.
    void TwoFingers(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);
    void FingersLifted();

private:
    void Desktop();
    bool dragging_ = false;     // the button was held last frame too
    Vec2 lastPointer_;
};
