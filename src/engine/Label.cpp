/*
 * Breaks the text into lines, keeps them in a cache and draws them one by one. The cache is
 * rebuilt when the text, rectangle size, scaled font size, weight, wrapping or shrinking changes.
 * Colour and alignment are applied while drawing, so changing them costs no new measuring.
 */
#include "engine/Label.h"

#include <algorithm>

#include "engine/Geometry.h"
#include "engine/Node.h"

std::vector<TextLine> Label::Lines(Backend& backend, float width, float size) const {
    return LayoutText(text, width, wrap,
                      [&](std::string_view s) { return backend.MeasureText(s, size, bold).x; });
}

// The cache is not copied, so the copy measures its text at its own first Draw.
std::unique_ptr<Component> Label::Clone() const {
    auto copy = std::make_unique<Label>();
    copy->text = text;
    copy->fontSize = fontSize;
    copy->color = color;
    copy->bold = bold;
    copy->align = align;
    copy->verticalAlign = verticalAlign;
    copy->wrap = wrap;
    copy->shrinkToFit = shrinkToFit;
    copy->lineSpacing = lineSpacing;
    copy->raycastTarget = raycastTarget;
    return copy;
}

void Label::Draw(DrawContext& ctx, const Rect& r) {
    if (text.empty() || r.w <= 0 || r.h <= 0)
        return;
    Color c = WithAlpha(color, ctx.alpha);
    if (c.a == 0)
        return;
    float scale = std::abs(ctx.worldScale.y);
    float size = fontSize * scale;
    if (size <= 0)
        return;
    Cache& k = cache_;
    // A fitted size of 0 marks a cache that has never been filled.
    if (k.text != text || k.width != r.w || k.height != r.h || k.size != size || k.bold != bold ||
        k.wrap != wrap || k.shrink != shrinkToFit || k.fitted == 0) {
        k.text = text;
        k.width = r.w;
        k.height = r.h;
        k.size = size;
        k.bold = bold;
        k.wrap = wrap;
        k.shrink = shrinkToFit;
        float fitted = size;
        k.lines = Lines(ctx.backend, r.w, fitted);
        if (shrinkToFit) {
            auto fits = [&](const std::vector<TextLine>& lines, float s) {
                float h = static_cast<float>(lines.size()) * s * lineSpacing;
                return h <= r.h && std::all_of(lines.begin(), lines.end(), [&](auto& l) { return l.width <= r.w; });
            };
            // A smaller size can wrap differently, so the lines are made anew at each step. The
            // loop stops at 8 or below even if the text still does not fit: 10 goes to 9, 8.1 and
            // then 7.29.
            while (fitted > 8 && !fits(k.lines, fitted)) {
                fitted *= 0.9f;
                k.lines = Lines(ctx.backend, r.w, fitted);
            }
        }
        k.fitted = fitted;
    }
    float lineHeight = k.fitted * lineSpacing;
    float total = lineHeight * static_cast<float>(k.lines.size());
    float y = r.y;
    if (verticalAlign == VerticalAlign::Middle)
        y = r.y + (r.h - total) / 2;
    else if (verticalAlign == VerticalAlign::Bottom)
        y = r.y + r.h - total;
    for (const TextLine& line : k.lines) {
        float x = r.x;
        if (align == TextAlign::Center)
            x = r.x + (r.w - line.width) / 2;
        else if (align == TextAlign::Right)
            x = r.x + r.w - line.width;
        // Empty lines draw nothing but still take up height. The extra spacing is split above and
        // below the text: size 40 with spacing 1.15 gives a line height of 46 and 3 above.
        if (!line.text.empty())
            ctx.backend.DrawText(line.text, {x, y + (lineHeight - k.fitted) / 2}, k.fitted, bold, c);
        y += lineHeight;
    }
}
