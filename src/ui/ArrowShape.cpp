#include "ui/ArrowShape.h"

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"

namespace {

constexpr int HEAD_STEPS = 12;          // the head's slope, drawn as this many strips
constexpr float SHAFT = 0.3f;           // the shaft's width, of the arrow's width
constexpr float HEAD = 0.55f;           // the head's length, of the arrow's length

}  // namespace

void ArrowShape::Draw(DrawContext& ctx, const Rect& r) {
    if (r.w <= 0 || r.h <= 0)
        return;
    Color tint = color;
    tint.a = static_cast<uint8_t>(std::lround(tint.a * std::clamp(ctx.alpha, 0.0f, 1.0f)));
    if (tint.a == 0)
        return;
    // Worked out for an arrow pointing down in a box `across` wide and
    // `along` long; `place` turns each piece to the arrow's direction.
    const bool vertical = direction == Direction::Down || direction == Direction::Up;
    const float across = vertical ? r.w : r.h, along = vertical ? r.h : r.w;
    const float width = std::min(across, along * 0.9f);   // the head is about as wide as it is long
    auto place = [&](float a0, float a1, float b0, float b1) {
        // a: across (0 = the middle), b: along (0 = the tail, `along` = the tip)
        if (direction == Direction::Up || direction == Direction::Left)
            std::swap(b0, b1), b0 = along - b0, b1 = along - b1;
        const Rect piece = vertical ? Rect{r.x + r.w / 2 + a0, r.y + b0, a1 - a0, b1 - b0}
                                    : Rect{r.x + b0, r.y + r.h / 2 + a0, b1 - b0, a1 - a0};
        ctx.backend.DrawRect(piece, tint);
    };
    const float head = along * HEAD;
    const float shaft = width * SHAFT / 2;
    place(-shaft, shaft, 0, along - head + 1);
    const float step = head / HEAD_STEPS;
    for (int k = 0; k < HEAD_STEPS; ++k) {
        const float half = width / 2 * (1 - static_cast<float>(k) / HEAD_STEPS);
        const float b0 = along - head + static_cast<float>(k) * step;
        place(-half, half, b0, b0 + step + 0.5f);
    }
}
