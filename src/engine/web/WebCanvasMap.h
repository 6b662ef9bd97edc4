#pragma once
// The page's canvas in device pixels and the game's canvas fitted into it, the
// same way the SDL backend fits a window: scaled to fit, centred, black bars on
// the sides that do not fit. Plain arithmetic, so the native tests check it too.

#include "engine/Backend.h"

#include <algorithm>
#include <cmath>

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// A coordinate as a whole pixel; wild values (a broken layout) are held to a
// range where the arithmetic stays exact.
inline int RoundPixel(float v) {
    if (!(v == v)) return 0;
    return int(std::lround(std::clamp(v, -1.0e7f, 1.0e7f)));
}

// The largest side of the page's canvas in pixels: a wild devicePixelRatio or
// CSS size never asks the browser for a canvas it cannot allocate.
inline constexpr int WEB_CANVAS_MAX_SIDE = 8192;

// Pixel size of the canvas element: its CSS size times devicePixelRatio,
// rounded, at least one pixel and at most WEB_CANVAS_MAX_SIDE a side. Where
// the browser tells the element's own device pixels, they are taken instead: a
// fractional ratio, as many phones have, puts the product between pixels, and
// only the browser knows which way it snapped. Emulated screens can disagree
// with themselves (device pixels that are CSS pixels, or a ratio of 1 beside
// real device pixels); then the larger of the two is taken, within reason, so
// the canvas is never drawn at less than the screen's resolution.
inline Vec2 WebCanvasPixelSize(double cssWidth, double cssHeight, double devicePixelRatio, double deviceWidth = 0,
                               double deviceHeight = 0) {
    const double ratio = devicePixelRatio > 0 && devicePixelRatio < 16 ? devicePixelRatio : 1;
    auto side = [ratio](double css, double device) {
        if (!(css > 0)) return 1.0f;
        const double product = css * ratio;
        const double pixels = device >= 1 && device >= product - 2 && device <= 4 * product + 2 ? device : product;
        return float(std::clamp(std::round(pixels), 1.0, double(WEB_CANVAS_MAX_SIDE)));
    };
    return {side(cssWidth, deviceWidth), side(cssHeight, deviceHeight)};
}

struct WebCanvasMapping {
    Vec2 windowPixels{1, 1};  // the canvas element's pixel size
    float scale = 1;          // pixels per canvas unit
    Vec2 offset;              // the game canvas's origin in pixels

    void Fit(Vec2 pixels, Vec2 canvas) {
        windowPixels = pixels;
        scale = canvas.x > 0 && canvas.y > 0 ? std::min(pixels.x / canvas.x, pixels.y / canvas.y) : 0;
        if (!(scale > 0)) scale = 1;
        offset = {(pixels.x - canvas.x * scale) / 2, (pixels.y - canvas.y * scale) / 2};
    }

    Vec2 FromPixels(Vec2 p) const { return {(p.x - offset.x) / scale, (p.y - offset.y) / scale}; }

    // Both edges are rounded (not the size), so rectangles that touch on the
    // canvas touch in pixels too; something thinner than a pixel still shows.
    PixelRect ToPixels(const Rect& r) const {
        const int x0 = RoundPixel(r.x * scale + offset.x), y0 = RoundPixel(r.y * scale + offset.y);
        const int x1 = RoundPixel((r.x + r.w) * scale + offset.x), y1 = RoundPixel((r.y + r.h) * scale + offset.y);
        const int w = x1 - x0 == 0 && r.w > 0 ? 1 : x1 - x0;
        const int h = y1 - y0 == 0 && r.h > 0 ? 1 : y1 - y0;
        return {x0, y0, w, h};
    }
};
