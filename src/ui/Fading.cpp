#include "ui/Fading.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Geometry.h"

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return FADE_WAIT_SECONDS;
}

void Fading::OnSceneLoaded(const std::string&) { fadeDir = -1; }

void Fading::OnGui(DrawContext& ctx) {
    const float dt = GetEngine().Time().deltaTime;
    const float next = alpha + static_cast<float>(fadeDir) * fadeSpeed * dt;
    // A broken frame time (infinite, not a number) must not leave the fade
    // stuck half-way or outside its range: it ends where it was heading.
    if (std::isfinite(next))
        alpha = std::clamp(next, 0.0f, 1.0f);
    else
        alpha = fadeDir > 0 ? 1.0f : (fadeDir < 0 ? 0.0f : std::clamp(alpha, 0.0f, 1.0f));
    if (alpha <= 0)
        return;
    const Vec2 canvas = GetEngine().CanvasSize();
    const Rect whole{0, 0, canvas.x, canvas.y};
    Color tint = drawColor;
    tint.a = static_cast<uint8_t>(std::lround(alpha * 255));
    if (fadeOutTexture.shape == SpriteShape::Texture && fadeOutTexture.Handle() != 0)
        ctx.backend.DrawSprite(fadeOutTexture.Handle(), whole, tint);
    else
        ctx.backend.DrawRect(whole, Multiply(fadeOutTexture.color, tint));
}
