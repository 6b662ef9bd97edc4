#pragma once
// The Fluent Emoji Flat icons (scripts/emoji-install puts them in
// build/npm-emoji/) and their rasterising with rsvg-convert.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Where scripts/emoji-install puts icons.json, relative to the repository.
inline const std::filesystem::path DEFAULT_ICONS_FILE =
    "build/npm-emoji/node_modules/@iconify-json/fluent-emoji-flat/icons.json";

class PictureIcons {
public:
    // Reads an iconify icon-set file; throws std::runtime_error when it cannot.
    explicit PictureIcons(const std::filesystem::path& iconsFile);

    bool Has(const std::string& name) const;
    // The icon as a standalone SVG document; throws std::invalid_argument for
    // an unknown name. Aliases resolve to their icon.
    std::string Svg(const std::string& name) const;
    // The icon rasterised to a square of `side` pixels (RGBA32), cached per run.
    const SDL_Surface& Raster(const std::string& name, int side);

private:
    const nlohmann::json* Find(const std::string& name) const;

    nlohmann::json set_;
    std::map<std::pair<std::string, int>, SurfacePtr> rasters_;
};

// Rasterises an SVG document to `side` x `side` pixels with rsvg-convert;
// throws std::runtime_error when the program fails.
SurfacePtr RasteriseSvg(const std::string& svg, int side);
