#pragma once
// The size a decoded picture is scaled to for a largest side, step for step as
// the SDL backend does it (halving while it is at least twice too big, then one
// last scaling), so a picture has the same pixel size in both builds.

#include <algorithm>

struct PictureSize {
    int w = 0, h = 0;
    bool operator==(const PictureSize&) const = default;
};

inline PictureSize FittedPictureSize(PictureSize picture, int maxSide) {
    if (maxSide <= 0 || picture.w <= 0 || picture.h <= 0 || std::max(picture.w, picture.h) <= maxSide)
        return picture;
    while (std::max(picture.w, picture.h) >= 2 * maxSide)
        picture = {std::max(1, picture.w / 2), std::max(1, picture.h / 2)};
    const double k = double(maxSide) / std::max(picture.w, picture.h);
    if (k >= 1.0) return picture;
    return {std::max(1, int(picture.w * k + 0.5)), std::max(1, int(picture.h * k + 0.5))};
}
