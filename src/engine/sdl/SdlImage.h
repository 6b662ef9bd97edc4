#pragma once
// Decoding pictures for the SDL backend: PNG or JPEG bytes become a 32-bit
// surface, scaled down to fit a largest side when asked (box-filter halving while
// the picture is at least twice too big, then one bilinear step).

#include <SDL.h>

#include <cstdint>
#include <vector>

// Returns an ARGB8888 surface the caller frees, or nullptr for bytes that do not
// decode. *opaque tells whether the picture had no transparency at all (JPEG, RGB
// PNG), which lets the renderer copy it without blending.
SDL_Surface* DecodePicture(const std::vector<uint8_t>& bytes, int maxSide, bool* opaque = nullptr);
