/*
 * Paints a veil over the tile's rectangle, then four strips as its border, skipping either when it
 * would be invisible.
 */
#include "screens/levels/TileFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"

void TileFrame::Draw(DrawContext& ctx, const Rect& r) {
    if (r.w <= 0 || r.h <= 0)
        return;
    const float unit = std::min(std::abs(ctx.worldScale.x), std::abs(ctx.worldScale.y));
    const Color veil = WithAlpha(Multiply(sprite.color, color), ctx.alpha);
    if (veil.a > 0)
        ctx.backend.DrawRect(r, veil, 0);
    // Half the shorter side is the limit: on a 10 by 40 rectangle a width of 12 becomes 5.
    const float w = std::min(sprite.borderWidth * unit, std::min(r.w, r.h) / 2);
    const Color edge = WithAlpha(Multiply(sprite.borderColor, color), ctx.alpha);
    if (w <= 0 || edge.a == 0)
        return;
    ctx.backend.DrawRect({r.x, r.y, r.w, w}, edge, 0);                  // top
    ctx.backend.DrawRect({r.x, r.y + r.h - w, r.w, w}, edge, 0);        // bottom
    // The sides leave out the corners, so a translucent border is not blended twice there.
    ctx.backend.DrawRect({r.x, r.y + w, w, r.h - 2 * w}, edge, 0);      // left
    ctx.backend.DrawRect({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, edge, 0);   // right
}
