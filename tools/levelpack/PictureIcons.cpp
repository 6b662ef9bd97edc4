/*
 * Finds emoji icons in an iconify JSON set, wraps their drawing in an SVG document and turns that
 * into RGBA32 pixels with the external rsvg-convert program. Has and Svg both rely on Find, which
 * follows aliases. Raster goes through Svg and RasteriseSvg when its cache has no entry, then
 * keeps the surface as long as the PictureIcons object lives.
 */
#include "PictureIcons.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include <SDL2/SDL_image.h>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A scratch folder for one rasterising, removed again afterwards.
class ScratchFiles {
public:
    ScratchFiles() {
        std::random_device device;
        folder_ = fs::temp_directory_path() / ("levelpack-icon-" + std::to_string(device()) + std::to_string(device()));
        fs::create_directories(folder_);
    }
    ~ScratchFiles() {
        // Taking an error code keeps a failed removal from throwing out of the destructor, which
        // would end the program if another exception were already under way.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path operator/(const char* name) const { return folder_ / name; }

private:
    fs::path folder_;
};

// Wraps a path in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and reopens it, so it's becomes 'it'\''s'.
std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

PictureIcons::PictureIcons(const fs::path& iconsFile) {
    std::ifstream in(iconsFile, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the icon set " + iconsFile.string() + " (run scripts/emoji-install)");
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
    // so fails the check below.
    set_ = json::parse(in, nullptr, false);
    if (!set_.is_object() || !set_.contains("icons") || !set_["icons"].is_object())
        throw std::runtime_error(iconsFile.string() + " is not an icon set");
}

const json* PictureIcons::Find(const std::string& name) const {
    std::string current = name;
    // Eight lookups bound the walk, so aliases that point at each other end in nullptr instead of
    // looping. A chain of seven aliases still reaches its icon.
    for (int depth = 0; depth < 8; ++depth) {
        const json& icons = set_["icons"];
        if (auto it = icons.find(current); it != icons.end())
            return &*it;
        auto aliases = set_.find("aliases");
        if (aliases == set_.end() || !aliases->contains(current))
            return nullptr;
        const json& alias = (*aliases)[current];
        if (!alias.contains("parent") || !alias["parent"].is_string())
            return nullptr;
        current = alias["parent"].get<std::string>();
    }
    return nullptr;
}

bool PictureIcons::Has(const std::string& name) const { return Find(name) != nullptr; }

std::string PictureIcons::Svg(const std::string& name) const {
    const json* icon = Find(name);
    if (!icon || !icon->contains("body") || !(*icon)["body"].is_string())
        throw std::invalid_argument("no emoji icon \"" + name + "\"");
    // The icon's own size wins, then the set's default, then 16.
    const int width = icon->value("width", set_.value("width", 16));
    const int height = icon->value("height", set_.value("height", 16));
    const std::string box = "0 0 " + std::to_string(width) + " " + std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + box + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\">" + (*icon)["body"].get<std::string>() + "</svg>";
}

const SDL_Surface& PictureIcons::Raster(const std::string& name, int side) {
    auto key = std::make_pair(name, side);
    auto it = rasters_.find(key);
    // The surface is made before the entry is added, so a failure leaves nothing in the cache. Map
    // entries do not move, so references handed out earlier stay valid as more icons are added.
    if (it == rasters_.end())
        it = rasters_.emplace(key, RasteriseSvg(Svg(name), side)).first;
    return *it->second;
}

SurfacePtr RasteriseSvg(const std::string& svg, int side) {
    if (side < 1 || side > 4096)
        throw std::invalid_argument("an icon side of " + std::to_string(side) + " pixels");
    ScratchFiles scratch;
    const fs::path in = scratch / "icon.svg";
    const fs::path out = scratch / "icon.png";
    // The stream is a temporary that closes at the end of this statement, so the SVG is on disk
    // before rsvg-convert opens it.
    std::ofstream(in, std::ios::binary) << svg;
    const std::string command = "rsvg-convert -w " + std::to_string(side) + " -h " + std::to_string(side) +
                                " -f png -o " + Quoted(out) + " " + Quoted(in) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("rsvg-convert failed (is librsvg2-bin installed?)");
    SurfacePtr loaded(IMG_Load(out.string().c_str()));
    if (!loaded)
        throw std::runtime_error(std::string("cannot read the rasterised icon: ") + IMG_GetError());
    // DrawIcon reads four bytes per pixel in the order red, green, blue, alpha, so whatever format
    // the PNG loaded as is converted here.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted)
        throw std::runtime_error(std::string("cannot convert the rasterised icon: ") + SDL_GetError());
    return converted;
}
