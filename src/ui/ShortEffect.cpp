/*
 * Advances a counter that the caller owns and must set to zero before each run.
 */
#include "ui/ShortEffect.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"

bool ShortEffectOver(float& elapsed, float seconds, float dt, bool tapped) {
    // A zero frame time also adds the full duration and so ends the effect.
    elapsed += std::isfinite(dt) && dt > 0 ? dt : seconds;
    return elapsed >= seconds || tapped;
}

bool ShortEffectOver(float& elapsed, float seconds, Engine& engine) {
    return ShortEffectOver(elapsed, seconds, engine.Time().unscaledDeltaTime, engine.GetInput().TappedThisFrame());
}
