#pragma once
// Text for the SDL backend: the two bundled fonts kept in memory and opened per
// pixel size, and a cache of rendered runs. A run is rendered once in its
// colour, so a frame of unchanged labels renders no text at all; the runs drawn
// least recently are dropped when the cache grows past its budget, a few
// screens' worth of text.

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/sdl/SdlTextureCache.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class SdlText {
public:
    SdlText(SDL_Renderer* renderer, const std::string& regularPath, const std::string& boldPath);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Size in pixels of one line drawn with a font of pixelSize pixels.
    SDL_Point Measure(std::string_view utf8, int pixelSize, bool bold);
    // The cached texture of a run in the colour (its alpha is ignored; nullptr for
    // empty text or no font). The colour is baked in rather than tinted when drawn:
    // the software renderer blends a tinted texture many times slower.
    SDL_Texture* Run(std::string_view utf8, int pixelSize, bool bold, SDL_Color colour, SDL_Point* size);
    bool HasGlyph(char32_t codePoint, bool bold);

    // Called once per frame: drops least recently drawn runs beyond the budget.
    void EndFrame();
    size_t CachedRuns() const { return runs_.Size(); }
    int64_t CachedPixels() const { return runs_.CachedPixels(); }

    static constexpr size_t MAX_RUNS = 2048;
    // 4 MB of pixels: the texts of the busiest screen take about a quarter of it.
    static constexpr int64_t MAX_PIXELS = 1024 * 1024;
    static constexpr int MAX_RUN_WIDTH = 8192;  // pixels of one line

private:
    struct FontFile {
        std::string path;
        std::vector<uint8_t> bytes;
        bool failed = false;
    };
    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    FontFile files_[2];
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;  // bold may share the regular face
    std::vector<TTF_Font*> opened_;
    SdlTextureCache<std::string> runs_{MAX_PIXELS, MAX_RUNS};
    std::string key_;
    bool ttfReady_ = false;
};
