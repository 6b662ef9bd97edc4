#pragma once
// An arrow drawn as a shape over its node's rectangle: a shaft and a solid
// head pointing one way, in one colour. The tutorial points at controls with
// it (a letter would read as one more letter of the game).

#include <memory>

#include "engine/Component.h"

class ArrowShape : public Component {
public:
    enum class Direction { Down, Up, Left, Right };

    explicit ArrowShape(Direction d = Direction::Down, Color c = {255, 200, 61, 255}) : direction(d), color(c) {}

    Direction direction;
    Color color;

    void Draw(DrawContext& ctx, const Rect& canvasRect) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ArrowShape>(*this); }
};
