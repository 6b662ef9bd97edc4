/*
 * Decodes a picture from memory into an ARGB8888 surface and, when given a limit, shrinks it so
 * its longer side fits. DecodePicture checks the data, decodes and converts it, then calls
 * HalveSurface while the picture is at least twice too large and ends with one linear stretch. The
 * caller owns the returned surface and must free it; null means failure.
 */
#include "engine/sdl/SdlImage.h"

#include "engine/Log.h"
#include "engine/services/JpegSize.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Averages each 2x2 block of an ARGB8888 surface into one pixel.
SDL_Surface* HalveSurface(SDL_Surface* src) {
    // An odd side loses its last row or column, so 5 becomes 2, while a side of 1 stays 1.
    int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    for (int y = 0; y < h; ++y) {
        // The limit matters for a side of 1, where both samples are the same row.
        const int y0 = std::min(2 * y, src->h - 1), y1 = std::min(2 * y + 1, src->h - 1);
        // Row offsets in size_t: rows times pitch passes INT_MAX for pictures of 23,000 rows.
        const auto* row0 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                           size_t(y0) * size_t(src->pitch));
        const auto* row1 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                           size_t(y1) * size_t(src->pitch));
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + size_t(y) * size_t(dst->pitch));
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, src->w - 1), x1 = std::min(2 * x + 1, src->w - 1);
            const Uint32 p[4] = {row0[x0], row0[x1], row1[x0], row1[x1]};
            Uint32 result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Samples 1, 2, 2, 2 add up to 9 with this 2, and 9 / 4 gives 2 for an average of
                // 1.75.
                Uint32 sum = 2;  // rounds to nearest
                for (Uint32 v : p) sum += (v >> shift) & 0xFF;
                result |= ((sum / 4) & 0xFF) << shift;
            }
            out[x] = result;
        }
    }
    return dst;
}

}  // namespace

SDL_Surface* DecodePicture(const std::vector<uint8_t>& bytes, int maxSide, bool* opaque) {
    // SDL takes the length as an int.
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
        Log::Error("Picture not decoded: no data");
        return nullptr;
    }
    // A JPEG is decoded whole into memory: one whose header claims more than any
    // picture of the game is refused before it is decoded.
    if (const auto size = JpegPictureSize(bytes);
        size && (size->width > PICTURE_SIDE_MAX || size->height > PICTURE_SIDE_MAX)) {
        Log::Error("Picture not decoded: its header gives " + std::to_string(size->width) + " x " +
                   std::to_string(size->height) + " pixels, more than " + std::to_string(PICTURE_SIDE_MAX) + " a side");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = IMG_Load_RW(rw, 0);
    // The 0 passed above leaves closing to this function. The stream reads the caller's bytes in
    // place.
    SDL_RWclose(rw);
    if (!decoded) {
        Log::Error(std::string("Picture not decoded: ") + IMG_GetError());
        return nullptr;
    }
    // Read before the conversion, after which every picture has an alpha channel. Palettes and
    // colour keys can hide transparency, so they count as not opaque.
    if (opaque)
        *opaque = decoded->format->Amask == 0 && decoded->format->palette == nullptr && !SDL_HasColorKey(decoded);
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!surface) return nullptr;
    if (maxSide <= 0 || std::max(surface->w, surface->h) <= maxSide) return surface;

    // A linear stretch by more than half would skip source pixels. With a limit of 1000, 5000 x
    // 3000 is halved to 1250 x 750, then stretched by 0.8 to 1000 x 600.
    while (std::max(surface->w, surface->h) >= 2 * maxSide) {
        SDL_Surface* half = HalveSurface(surface);
        if (!half) break;
        SDL_FreeSurface(surface);
        surface = half;
    }
    const double k = double(maxSide) / std::max(surface->w, surface->h);
    if (k >= 1.0) return surface;
    const int w = std::max(1, int(surface->w * k + 0.5)), h = std::max(1, int(surface->h * k + 0.5));
    SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (fitted && SDL_SoftStretchLinear(surface, nullptr, fitted, nullptr) == 0) {
        SDL_FreeSurface(surface);
        return fitted;
    }
    SDL_FreeSurface(fitted);
    // If the stretch fails, the picture comes back larger than maxSide, so callers must read its
    // real size.
    return surface;
}
