#pragma once
// The clock of a short effect that a tap anywhere ends at once: the count-up,
// the shake and the flying coin. It runs on unscaled time.

class Engine;

// Moves `elapsed` on by a frame of `dt` seconds and says whether the effect of
// `seconds` is over: its time is up, the player tapped, or the frame time is
// broken (not a number, or not forward), which ends the effect rather than
// leaving it stuck half-way.
bool ShortEffectOver(float& elapsed, float seconds, float dt, bool tapped);

// The same for this frame of the engine.
bool ShortEffectOver(float& elapsed, float seconds, Engine& engine);
