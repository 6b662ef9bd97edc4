#pragma once
// The size a desktop window opens at: the size remembered from the last run
// where it still fits the display, else the largest phone-shaped (9:16)
// window that does. Sizes are in the display's points; the usable area is the
// display without its task bars, less room for the window's title bar.

#include <optional>
#include <string>

#include "engine/Backend.h"

constexpr float WINDOW_TITLE_ROOM = 48;   // points kept free above the window for its title bar
constexpr float WINDOW_MIN_SIDE = 240;    // a window smaller than this on either side is not opened

// `usable` is the display's usable area; a remembered size that does not fit
// it (a smaller display than last time) is scaled down with its shape kept.
Vec2 OpeningWindowSize(Vec2 usable, std::optional<Vec2> remembered);

// "WxH" as the game writes it, or nothing for a text that is no sane size.
std::optional<Vec2> ParseWindowSize(const std::string& text);
std::string WindowSizeText(Vec2 size);
