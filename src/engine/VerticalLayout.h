#pragma once
// Stacks the active children of a node from its top down, each at full width
// (less the padding) and at its own height, with spacing between them; with
// `fitHeight` the node's own height becomes that of the stack (a list's content
// in a scroll view). Runs before every draw, so rows that open or close push the
// rows below them.

#include <memory>

#include "engine/Component.h"

class VerticalLayout : public Component {
public:
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
    bool fitHeight = true;

    void Layout() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayout>(*this); }
};
