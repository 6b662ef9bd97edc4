#pragma once
// The size of a JPEG picture read from its frame header, without decoding it:
// a picture is decoded whole into memory, so one whose header claims a huge
// size is refused before it is decoded (by the download check and by the
// picture decoder alike).

#include <cstdint>
#include <optional>
#include <vector>

// No picture of the game is larger than this a side (a level picture is about 1024 wide).
inline constexpr int PICTURE_SIDE_MAX = 4096;

struct PictureSize {
    int width = 0, height = 0;
};

// The size the first frame header gives; nullopt when the bytes are not a JPEG
// or no frame header comes before the picture data.
std::optional<PictureSize> JpegPictureSize(const std::vector<uint8_t>& bytes);
