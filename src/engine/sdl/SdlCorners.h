#pragma once
// Anti-aliased rounded corners for the SDL backend: one white disc texture per
// pixel radius, made on first use, whose quarters are tinted and drawn into the
// corners of a rectangle. Making the disc at the exact pixel radius keeps the
// edge smooth at any window size.

#include <SDL.h>

#include <map>

class SdlCorners {
public:
    explicit SdlCorners(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlCorners();
    SdlCorners(const SdlCorners&) = delete;
    SdlCorners& operator=(const SdlCorners&) = delete;

    // Fills a pixel rectangle with corners of the given pixel radius in the colour.
    void Fill(const SDL_Rect& r, int radius, SDL_Color c);

    static constexpr int MAX_RADIUS = 2048;

private:
    SDL_Texture* Disc(int radius);

    SDL_Renderer* renderer_;
    std::map<int, SDL_Texture*> discs_;
};
