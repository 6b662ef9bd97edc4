#pragma once
// Anti-aliased rounded rectangles for the SDL backend. A rectangle of a size,
// corner radius and colour that fits in a small area is made once as a texture
// with the colour and the corner coverage baked in, and copied from then on: the
// software renderer copies an untinted texture many times faster than it fills
// small rectangles or blends tinted ones. Larger rectangles are filled, with the
// quarters of one white disc texture per pixel radius tinted into the corners.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

class SdlCorners {
public:
    explicit SdlCorners(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlCorners();
    SdlCorners(const SdlCorners&) = delete;
    SdlCorners& operator=(const SdlCorners&) = delete;

    // Fills a pixel rectangle with corners of the given pixel radius in the colour.
    void Fill(const SDL_Rect& r, int radius, SDL_Color c);

    size_t CachedShapes() const { return shapes_.size(); }

    static constexpr int MAX_RADIUS = 2048;
    static constexpr int MAX_SHAPE_PIXELS = 256 * 256;  // larger rectangles are filled
    static constexpr size_t MAX_SHAPES = 512;

private:
    using ShapeKey = std::tuple<int, int, int, uint32_t>;  // width, height, radius, RGBA
    SDL_Texture* Disc(int radius);
    SDL_Texture* Shape(int w, int h, int radius, SDL_Color c);
    void FillInParts(const SDL_Rect& r, int radius, SDL_Color c);

    SDL_Renderer* renderer_;
    std::map<int, SDL_Texture*> discs_;
    std::map<ShapeKey, SDL_Texture*> shapes_;
};
