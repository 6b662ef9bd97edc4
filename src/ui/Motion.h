#pragma once
// Whether the player asked for less motion: counters then jump to their new
// value and nothing flies or pulses. Every animation of the game asks here,
// and only here, so the settings' switch reaches all of them at once.

#include <string_view>

inline constexpr std::string_view REDUCE_MOTION_KEY = "reduceMotion";

// True while the preference is on; false without preferences.
bool ReduceMotion();
