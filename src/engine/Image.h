#pragma once
// An image: draws its sprite (a texture, or a plain or rounded rectangle) over
// the node's rectangle, tinted by its colour and the node's opacity. With no
// sprite it draws a plain rectangle in its colour. It is a raycast target, so
// it takes pointer events for its node (and blocks what lies under it).

#include <memory>

#include "engine/Component.h"
#include "engine/Sprite.h"

class Image : public Component {
public:
    Image() = default;
    explicit Image(Sprite s, Color c = {}) : sprite(std::move(s)), color(c) {}

    Sprite sprite;
    Color color;
    bool raycastTarget = true;
    bool preserveAspect = false;   // textures: fit inside the rectangle, centred

    void Draw(DrawContext& ctx, const Rect& canvasRect) override;
    bool IsRaycastTarget() const override { return raycastTarget; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
};
