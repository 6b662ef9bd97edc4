#pragma once
// Composing a level picture from its recipe and writing it as a JPEG.

#include <cstdint>
#include <filesystem>

#include "PictureIcons.h"
#include "PictureRecipe.h"

inline constexpr int PICTURE_WIDTH = 1024;
inline constexpr int PICTURE_HEIGHT = 576;
inline constexpr int PICTURE_QUALITY = 85;
inline constexpr uintmax_t PICTURE_BYTES_MAX = 100 * 1024;

// The gradient with every emoji drawn on it in order (RGBA32). Emoji may reach
// past the edges; what falls outside is cut off.
SurfacePtr ComposePicture(const PictureRecipe& recipe, PictureIcons& icons, int width = PICTURE_WIDTH,
                          int height = PICTURE_HEIGHT);

// Writes the picture as a JPEG of at most `maxBytes`, starting at quality 85
// and stepping down when the file would be larger. The file is replaced only
// once the new one is complete. Returns the quality used; throws
// std::runtime_error when no quality fits or the file cannot be written.
int SavePictureJpeg(SDL_Surface& picture, const std::filesystem::path& path, uintmax_t maxBytes = PICTURE_BYTES_MAX);
