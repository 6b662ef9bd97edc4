/*
 * Chooses an opening window size and turns sizes to and from text. OpeningWindowSize uses a
 * remembered size only within the limits of Sane, and shrinks it if the room is too small.
 * ParseWindowSize applies the same limits to what it reads.
 */
#include "engine/WindowFit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr float MAX_SIDE = 16384;

bool Sane(Vec2 s) { return s.x >= WINDOW_MIN_SIDE && s.y >= WINDOW_MIN_SIDE && s.x <= MAX_SIDE && s.y <= MAX_SIDE; }

// The largest size of the shape of `shape` that fits `room`.
Vec2 Fit(Vec2 shape, Vec2 room) {
    // The tighter side decides: 9x16 in a room of 1920x1032 gives 64.5, so 580x1032 after rounding
    // down.
    const float k = std::min(room.x / shape.x, room.y / shape.y);
    return {std::floor(shape.x * k), std::floor(shape.y * k)};
}

}  // namespace

Vec2 OpeningWindowSize(Vec2 usable, std::optional<Vec2> remembered) {
    const Vec2 room{usable.x, usable.y - WINDOW_TITLE_ROOM};
    // Written as a negation so that a NaN side also takes this branch.
    if (!(room.x >= WINDOW_MIN_SIDE && room.y >= WINDOW_MIN_SIDE))
        return {540, 960};   // no display to measure (or a tiny one): a phone's size
    if (remembered && Sane(*remembered))
        return remembered->x <= room.x && remembered->y <= room.y ? *remembered : Fit(*remembered, room);
    return Fit({9, 16}, room);
}

std::optional<Vec2> ParseWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    auto [pw, ew] = std::from_chars(text.data(), text.data() + x, w);
    auto [ph, eh] = std::from_chars(text.data() + x + 1, end, h);
    // Both numbers must use up all their characters, so "540x960 " with a trailing space is
    // refused.
    if (ew != std::errc() || eh != std::errc() || pw != text.data() + x || ph != end)
        return std::nullopt;
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    return Sane(size) ? std::optional(size) : std::nullopt;
}

std::string WindowSizeText(Vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}
