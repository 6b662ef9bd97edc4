#include "engine/sdl/SdlCorners.h"

#include <algorithm>
#include <cmath>
#include <vector>

SdlCorners::~SdlCorners() {
    for (auto& [radius, texture] : discs_) SDL_DestroyTexture(texture);
}

SDL_Texture* SdlCorners::Disc(int radius) {
    if (auto it = discs_.find(radius); it != discs_.end()) return it->second;
    if (discs_.size() >= 64) {  // window resized many times: start again
        for (auto& [r, texture] : discs_) SDL_DestroyTexture(texture);
        discs_.clear();
    }
    const int side = 2 * radius;
    std::vector<Uint32> pixels(size_t(side) * side);
    // Coverage of each pixel by the disc: full inside, none outside, and a one-pixel
    // ramp across the edge, so the curve is smooth.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            const Uint32 alpha = Uint32(coverage * 255.0f + 0.5f);
            pixels[size_t(y) * side + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    discs_[radius] = texture;
    return texture;
}

void SdlCorners::Fill(const SDL_Rect& r, int radius, SDL_Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    radius = std::min({radius, r.w / 2, r.h / 2, MAX_RADIUS});
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Texture* disc = radius > 0 ? Disc(radius) : nullptr;
    if (!disc) {
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    // The middle column, then the two side columns between the corners: no overlaps,
    // so a translucent colour is blended once everywhere.
    const SDL_Rect parts[3] = {{r.x + radius, r.y, r.w - 2 * radius, r.h},
                               {r.x, r.y + radius, radius, r.h - 2 * radius},
                               {r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}};
    for (const SDL_Rect& part : parts)
        if (part.w > 0 && part.h > 0) SDL_RenderFillRect(renderer_, &part);
    SDL_SetTextureColorMod(disc, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(disc, c.a);
    const int right = r.x + r.w - radius, bottom = r.y + r.h - radius;
    const SDL_Rect src[4] = {{0, 0, radius, radius}, {radius, 0, radius, radius},
                             {0, radius, radius, radius}, {radius, radius, radius, radius}};
    const SDL_Rect dst[4] = {{r.x, r.y, radius, radius}, {right, r.y, radius, radius},
                             {r.x, bottom, radius, radius}, {right, bottom, radius, radius}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, disc, &src[i], &dst[i]);
}
