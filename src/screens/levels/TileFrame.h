#pragma once
// The frame over a level tile's picture: an Image whose sprite names the
// tile's state ("levelOpen", "levelClosed", "levelDone", "lecelOpen") and is
// drawn as an optional veil over the picture plus a border of the sprite's
// border width and colour. A plain Image draws a border only under a fill,
// which would hide the picture.

#include <memory>

#include "engine/Image.h"

class TileFrame : public Image {
public:
    using Image::Image;
    void Draw(DrawContext& ctx, const Rect& canvasRect) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TileFrame>(*this); }
};
