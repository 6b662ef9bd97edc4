#pragma once
// Small arithmetic on the Vec2, Rect and Color types of the backend boundary,
// shared by the node tree, the widgets and the backends.

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
inline Vec2& operator+=(Vec2& a, Vec2 b) { a = a + b; return a; }
inline Vec2& operator-=(Vec2& a, Vec2 b) { a = a - b; return a; }
inline float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The overlap of two rectangles; empty (w or h 0) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Multiplies two colours channel by channel (a tint over a sprite's own colour).
inline Color Multiply(Color a, Color b) {
    auto m = [](uint8_t p, uint8_t q) { return static_cast<uint8_t>((p * q + 127) / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

inline Color WithAlpha(Color c, float alpha) {
    float a = std::clamp(alpha, 0.0f, 1.0f) * c.a;
    c.a = static_cast<uint8_t>(std::lround(a));
    return c;
}

// Colour from floats 0..1, as designers write them (0.239, 0.333, 0.42, 1).
inline Color ColorF(float r, float g, float b, float a = 1.0f) {
    auto c = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {c(r), c(g), c(b), c(a)};
}
