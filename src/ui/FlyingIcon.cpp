/*
 * Sends a copy of an icon along a curve to the icon's own place. Launch makes and positions the
 * copy, Update moves it by elapsed time, and the copy destroys its node on arrival.
 */
#include "ui/FlyingIcon.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "core/PlayerSwitches.h"
#include "ui/ShortEffect.h"

Vec2 CentreOf(const Node& node) {
    const Rect r = node.CanvasRect();
    const Vec2 canvas = node.GetEngine().CanvasSize();
    // Converts to an origin at the canvas centre with y up: on a 1000 x 2000 canvas a centre at
    // (150, 250) becomes (-350, 750).
    return {r.x + r.w / 2 - canvas.x / 2, canvas.y / 2 - (r.y + r.h / 2)};
}

Vec2 FlightPosition(Vec2 from, Vec2 to, float progress) {
    if (!(progress < 1))
        return to;
    if (progress <= 0)
        return from;
    const float t = progress * progress * (3 - 2 * progress);   // eased in and out
    const Vec2 way = to - from;
    const Vec2 bend{-way.y * 0.2f, way.x * 0.2f};                 // a quarter turn to the left
    const Vec2 control = from + way * 0.5f + bend;
    const float u = 1 - t;
    // A quadratic curve: from (0, 0) to (100, 0) the control point is (50, 20), so halfway the
    // icon is at (50, 10).
    return from * (u * u) + control * (2 * u * t) + to * (t * t);
}

FlyingIcon* FlyingIcon::Launch(const Node& icon, Node& layer, const Node& from) {
    // Callers must expect null: nothing flies with reduced motion or towards a hidden icon.
    if (PlayerSwitches::ReduceMotion() || !icon.ActiveInHierarchy())
        return nullptr;
    Node* copy = icon.Clone(&layer);
    copy->SetName(NODE_NAME);
    copy->SetActive(true);
    // The copy shows the icon's rectangle, whatever the layer's size.
    const Rect r = icon.CanvasRect();
    // With the anchors on one point, sizeDelta is the real size.
    copy->transform.anchorMin = copy->transform.anchorMax = copy->transform.pivot = {0.5f, 0.5f};
    copy->transform.sizeDelta = {r.w, r.h};
    for (Image* image : copy->GetComponentsInChildren<Image>(true))
        image->raycastTarget = false;   // it never takes a tap meant for what lies under it
    auto* flight = copy->AddComponent<FlyingIcon>();
    flight->from = CentreOf(from);
    flight->to = CentreOf(icon);
    // Placed at once, so it doesn't first appear at the icon.
    flight->Place(flight->from, 1);
    return flight;
}

void FlyingIcon::Place(Vec2 position, float scale) {
    GetNode().transform.localScale = {scale, scale};
    GetNode().SetWorldPosition(position);
}

void FlyingIcon::Update() {
    if (GetNode().IsDestroyed())
        return;
    if (ShortEffectOver(elapsed_, SECONDS, GetEngine())) {
        GetNode().Destroy();
        return;
    }
    const float progress = elapsed_ / SECONDS;
    Place(FlightPosition(from, to, progress), 1 + 0.3f * std::sin(std::numbers::pi_v<float> * progress));
}
