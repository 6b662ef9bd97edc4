#include "engine/sdl/SdlCorners.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Coverage of a pixel centre by a disc of the radius around the centre: full
// inside, none outside, and a one-pixel ramp across the edge, so the curve is smooth.
float Coverage(float dx, float dy, int radius) {
    return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

}  // namespace

SdlCorners::~SdlCorners() {
    for (auto& [radius, texture] : discs_) SDL_DestroyTexture(texture);
    shapes_.Clear();
}

SDL_Texture* SdlCorners::Shape(int w, int h, int radius, SDL_Color c) {
    const ShapeKey key{w, h, radius, Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a};
    if (const auto* cached = shapes_.Find(key)) return cached->texture;
    std::vector<Uint32> pixels(size_t(w) * h);
    const Uint32 rgb = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    for (int y = 0; y < h; ++y) {
        // Distance into the nearest corner's square; zero along the straight edges.
        const float dy = y < radius ? radius - (y + 0.5f) : y >= h - radius ? (y + 0.5f) - (h - radius) : 0.0f;
        for (int x = 0; x < w; ++x) {
            const float dx = x < radius ? radius - (x + 0.5f) : x >= w - radius ? (x + 0.5f) - (w - radius) : 0.0f;
            const float coverage = dx > 0 && dy > 0 ? Coverage(dx, dy, radius) : 1.0f;
            const Uint32 alpha = Uint32(coverage * 255.0f + 0.5f) * c.a / 255;
            pixels[size_t(y) * w + x] = alpha << 24 | rgb;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        // An opaque square-cornered rectangle is copied; blending would only cost time.
        SDL_SetTextureBlendMode(texture, radius == 0 && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    return shapes_.Insert(key, texture, SDL_Point{w, h}).texture;
}

SDL_Texture* SdlCorners::Disc(int radius) {
    if (auto it = discs_.find(radius); it != discs_.end()) return it->second;
    if (discs_.size() >= 64) {  // window resized many times: start again
        for (auto& [r, texture] : discs_) SDL_DestroyTexture(texture);
        discs_.clear();
    }
    const int side = 2 * radius;
    std::vector<Uint32> pixels(size_t(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float coverage = Coverage(x + 0.5f - radius, y + 0.5f - radius, radius);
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
    if (int64_t(r.w) * r.h <= MAX_SHAPE_PIXELS) {
        if (SDL_Texture* shape = Shape(r.w, r.h, radius, c)) {
            if (radius == 0 || c.a != 255 || r.h <= 2 * radius) {
                SDL_RenderCopy(renderer_, shape, nullptr, &r);
                return;
            }
            // Of an opaque shape only the rows with corners need blending; the
            // rows between them are copied, which the software renderer does
            // several times faster. The pixels come out the same.
            const SDL_Rect bands[3] = {{0, 0, r.w, radius}, {0, r.h - radius, r.w, radius},
                                       {0, radius, r.w, r.h - 2 * radius}};
            for (int i = 0; i < 3; ++i) {
                SDL_SetTextureBlendMode(shape, i < 2 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                const SDL_Rect dst{r.x, r.y + bands[i].y, r.w, bands[i].h};
                SDL_RenderCopy(renderer_, shape, &bands[i], &dst);
            }
            return;
        }
    }
    FillInParts(r, radius, c);
}

void SdlCorners::FillInParts(const SDL_Rect& r, int radius, SDL_Color c) {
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
