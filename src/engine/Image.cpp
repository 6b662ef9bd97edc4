/*
 * Turns a sprite into one or two backend calls: a texture is one picture, a bordered rectangle is
 * a full fill in the border colour with a smaller fill on top. A tint that comes out fully
 * transparent skips everything, the border included.
 */
#include "engine/Image.h"

#include <algorithm>

#include "engine/Geometry.h"
#include "engine/Node.h"

void Image::Draw(DrawContext& ctx, const Rect& r) {
    if (r.w <= 0 || r.h <= 0)
        return;
    Color tint = WithAlpha(Multiply(sprite.color, color), ctx.alpha);
    if (tint.a == 0)
        return;
    Vec2 scale = ctx.worldScale;
    // The smaller axis scale keeps corners and border even when the node is stretched.
    float unit = std::min(std::abs(scale.x), std::abs(scale.y));
    switch (sprite.shape) {
    case SpriteShape::Texture: {
        Rect dest = r;
        if (preserveAspect && sprite.size.x > 0 && sprite.size.y > 0) {
            // A 200x100 sprite in a 100x100 rectangle gets s = 0.5 and is drawn 100x50, 25 down
            // from the top.
            float s = std::min(r.w / sprite.size.x, r.h / sprite.size.y);
            dest = {r.x + (r.w - sprite.size.x * s) / 2, r.y + (r.h - sprite.size.y * s) / 2,
                    sprite.size.x * s, sprite.size.y * s};
        }
        ctx.backend.DrawSprite(sprite.Handle(), dest, tint);
        break;
    }
    case SpriteShape::Rectangle:
    case SpriteShape::RoundedRectangle: {
        float radius = sprite.shape == SpriteShape::RoundedRectangle ? sprite.cornerRadius * unit : 0;
        radius = std::min(radius, std::min(r.w, r.h) / 2);
        float border = sprite.borderWidth * unit;
        if (border > 0) {
            ctx.backend.DrawRect(r, WithAlpha(Multiply(sprite.borderColor, color), ctx.alpha), radius);
            Rect inner{r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border};
            if (inner.w > 0 && inner.h > 0)
                ctx.backend.DrawRect(inner, tint, std::max(0.0f, radius - border));
        } else {
            ctx.backend.DrawRect(r, tint, radius);
        }
        break;
    }
    }
}
