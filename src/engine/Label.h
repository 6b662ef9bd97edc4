#pragma once
// A text label: UTF-8 text in a size (canvas units), colour, weight and
// alignment, wrapped to the node's width when `wrap` is on. The engine lays the
// text out with Backend::MeasureText and draws it line by line; with
// `shrinkToFit` the size goes down until the text fits the rectangle.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/TextLayout.h"

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Component {
public:
    Label() = default;
    explicit Label(std::string t, float size = 48, Color c = {0, 0, 0, 255})
        : text(std::move(t)), fontSize(size), color(c) {}

    std::string text;
    float fontSize = 48;
    Color color{0, 0, 0, 255};
    bool bold = false;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    bool shrinkToFit = false;
    float lineSpacing = 1.15f;      // line height as a multiple of the size
    bool raycastTarget = false;

    // The lines as drawn for a rectangle of this width, at the given size.
    std::vector<TextLine> Lines(Backend& backend, float width, float size) const;

    void Draw(DrawContext& ctx, const Rect& canvasRect) override;
    bool IsRaycastTarget() const override { return raycastTarget; }
    std::unique_ptr<Component> Clone() const override;

private:
    struct Cache {
        std::string text;
        float width = -1, height = -1, size = 0;
        bool bold = false, wrap = false, shrink = false;
        float fitted = 0;
        std::vector<TextLine> lines;
    };
    mutable Cache cache_;
};
