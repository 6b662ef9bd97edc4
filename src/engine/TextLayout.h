#pragma once
// Lays a UTF-8 text out in lines for a label: explicit line breaks, wrapping at
// spaces to a width, and breaking a word that alone is wider than the width
// between letters (code points, never bytes). Measuring is passed in, so the
// layout is the same on every backend.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Backend.h"

struct TextLine {
    std::string text;
    float width = 0;
};

using MeasureFn = std::function<float(std::string_view)>;

// maxWidth <= 0 or wrap == false: lines only at '\n'.
std::vector<TextLine> LayoutText(std::string_view text, float maxWidth, bool wrap, const MeasureFn& measure);
