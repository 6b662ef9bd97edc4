#pragma once
// An icon that flies across the screen to where it belongs: the coin from the
// place coins were earned (the level panel's button, the gift, a video) to the
// coins on the top bar. It is a copy of the target icon, drawn over the whole
// screen; it flies for SECONDS on a gentle arc, growing a little half-way,
// then goes. A tap anywhere ends the flight at once; with reduce motion on
// (core/PlayerSwitches.h) nothing flies.

#include "engine/Backend.h"
#include "engine/Component.h"

class Node;

// Where the icon is a fraction `progress` (0..1) of its flight from `from` to
// `to` (world positions): eased in and out, along an arc that bows to the left
// of the way by a fifth of its length; `to` from 1 on and for a progress that
// is not a number.
Vec2 FlightPosition(Vec2 from, Vec2 to, float progress);

class FlyingIcon : public Component {
public:
    static constexpr float SECONDS = 0.3f;   // as long as a scene change waits, so the coin lands before the next screen
    static constexpr const char* NODE_NAME = "FlyingCoin";

    // A copy of `icon`, last under `layer` so it draws over it, on its way from
    // the centre of `from` to the centre of `icon`; nullptr when nothing flies.
    static FlyingIcon* Launch(const Node& icon, Node& layer, const Node& from);

    Vec2 from, to;

    void Update() override;

private:
    void Place(Vec2 position, float scale);
    float elapsed_ = 0;
};

// The centre of a node's rectangle as a world position (canvas units from the
// canvas centre, y up).
Vec2 CentreOf(const Node& node);
