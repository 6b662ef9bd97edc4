#pragma once
// Anti-aliased rounded rectangles for the SDL backend. A rectangle of a size,
// corner radius and colour that fits in a small area is made once as a texture
// with the colour and the corner coverage baked in, and copied from then on: the
// software renderer copies an untinted texture many times faster than it fills
// small rectangles or blends tinted ones. Larger rectangles are filled, with the
// quarters of one white disc texture per pixel radius tinted into the corners.
// The shapes live in a cache of a fixed budget; those drawn least recently go
// first when it is full (every level has cells of its own size).

#include <SDL.h>

#include "engine/sdl/SdlTextureCache.h"

#include <cstdint>
#include <map>

class SdlCorners {
public:
    explicit SdlCorners(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlCorners();
    SdlCorners(const SdlCorners&) = delete;
    SdlCorners& operator=(const SdlCorners&) = delete;

    // Fills a pixel rectangle with corners of the given pixel radius in the colour.
    void Fill(const SDL_Rect& r, int radius, SDL_Color c);

    size_t CachedShapes() const { return shapes_.Size(); }
    int64_t CachedPixels() const { return shapes_.CachedPixels(); }
    // Called once per frame: drops the shapes drawn least recently beyond the budget.
    void EndFrame() { shapes_.EndFrame(); }

    static constexpr int MAX_RADIUS = 2048;
    static constexpr int MAX_SHAPE_PIXELS = 256 * 256;  // larger rectangles are filled
    static constexpr size_t MAX_SHAPES = 512;
    static constexpr int64_t MAX_CACHED_PIXELS = 512 * 1024;  // 2 MB

private:
    struct ShapeKey {
        int w, h, radius;
        uint32_t rgba;
        bool operator==(const ShapeKey&) const = default;
    };
    struct ShapeHash {
        size_t operator()(const ShapeKey& k) const {
            uint64_t a = (uint64_t(uint32_t(k.w)) << 32 | uint32_t(k.h)) * 0x9E3779B97F4A7C15ULL;
            uint64_t b = (uint64_t(uint32_t(k.radius)) << 32 | k.rgba) * 0xC2B2AE3D27D4EB4FULL;
            return size_t(a ^ (b >> 7) ^ (a >> 29));
        }
    };
    SDL_Texture* Disc(int radius);
    SDL_Texture* Shape(int w, int h, int radius, SDL_Color c);
    void FillInParts(const SDL_Rect& r, int radius, SDL_Color c);

    SDL_Renderer* renderer_;
    std::map<int, SDL_Texture*> discs_;
    SdlTextureCache<ShapeKey, ShapeHash> shapes_{MAX_CACHED_PIXELS, MAX_SHAPES};
};
