/*
 * Paints a recipe's gradient and emoji into a surface in memory and saves that surface as a JPEG
 * under a byte limit. ComposePicture fills the whole background first and then blends the icons
 * over it in list order, so a later emoji covers an earlier one. SavePictureJpeg works from the
 * finished surface alone, trying falling qualities in a scratch file until one fits.
 */
#include "PictureComposer.h"

#include <cmath>
#include <stdexcept>

#include <SDL2/SDL_image.h>

namespace fs = std::filesystem;

namespace {

// Adding steps / 2 before dividing rounds to the nearest value: from 0 to 255 at step 1 of 2 gives
// (0 + 255 + 1) / 2 = 128. `steps` must be above zero.
uint8_t Mix(uint8_t from, uint8_t to, int step, int steps) {
    return static_cast<uint8_t>((from * (steps - step) + to * step + steps / 2) / steps);
}

void FillGradient(SDL_Surface& surface, PictureColour top, PictureColour bottom) {
    // Counting h - 1 steps gives the last row exactly the bottom colour. A one-row surface uses 1,
    // which avoids a division by zero.
    const int steps = surface.h > 1 ? surface.h - 1 : 1;
    for (int y = 0; y < surface.h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface.pixels) + y * surface.pitch;
        const uint8_t r = Mix(top.r, bottom.r, y, steps), g = Mix(top.g, bottom.g, y, steps),
                      b = Mix(top.b, bottom.b, y, steps);
        for (int x = 0; x < surface.w; ++x) {
            row[x * 4 + 0] = r;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = b;
            row[x * 4 + 3] = 255;
        }
    }
}

// Source-over blending of an RGBA32 icon onto the picture, in whole numbers so
// the result is the same on every machine.
void DrawIcon(SDL_Surface& picture, const SDL_Surface& icon, int left, int top, bool flip) {
    for (int y = 0; y < icon.h; ++y) {
        const int py = top + y;
        if (py < 0 || py >= picture.h)
            continue;
        const uint8_t* src = static_cast<const uint8_t*>(icon.pixels) + y * icon.pitch;
        uint8_t* dst = static_cast<uint8_t*>(picture.pixels) + py * picture.pitch;
        for (int x = 0; x < icon.w; ++x) {
            const int px = left + x;
            if (px < 0 || px >= picture.w)
                continue;
            // Flipping reads the icon's row from its right end, so the icon keeps its place on the
            // picture.
            const uint8_t* s = src + (flip ? icon.w - 1 - x : x) * 4;
            uint8_t* d = dst + px * 4;
            const int a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
        }
    }
}

}  // namespace

SurfacePtr ComposePicture(const PictureRecipe& recipe, PictureIcons& icons, int width, int height) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!picture)
        throw std::runtime_error(std::string("cannot make a picture surface: ") + SDL_GetError());
    FillGradient(*picture, recipe.top, recipe.bottom);
    for (const PictureEmoji& emoji : recipe.emoji) {
        // Width and height both follow the picture's height, so icons stay square. With size 0.3
        // and height 576 the side is 173; at x 0.5 of 1024 the left edge is 512 - 86 = 426.
        const int side = static_cast<int>(std::lround(emoji.size * height));
        const SDL_Surface& icon = icons.Raster(emoji.icon, side);
        const int left = static_cast<int>(std::lround(emoji.x * width)) - side / 2;
        const int top = static_cast<int>(std::lround(emoji.y * height)) - side / 2;
        DrawIcon(*picture, icon, left, top, emoji.flip);
    }
    return picture;
}

int SavePictureJpeg(SDL_Surface& picture, const fs::path& path, uintmax_t maxBytes) {
    if (!path.parent_path().empty())
        fs::create_directories(path.parent_path());
    // The scratch file sits beside the target, so the rename stays within one folder and an
    // existing picture survives until a fitting one is ready.
    const fs::path scratch = path.string() + ".tmp";
    for (int quality = PICTURE_QUALITY; quality >= 40; quality -= 5) {
        if (IMG_SaveJPG(&picture, scratch.string().c_str(), quality) != 0) {
            std::error_code ignored;
            fs::remove(scratch, ignored);
            throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
        }
        if (fs::file_size(scratch) <= maxBytes) {
            fs::rename(scratch, path);
            return quality;
        }
    }
    std::error_code ignored;
    fs::remove(scratch, ignored);
    throw std::runtime_error(path.string() + " stays over " + std::to_string(maxBytes) + " bytes at every quality");
}
