#pragma once
// Clips a node's children to its rectangle, for drawing and for taps (a zoomed
// picture inside its frame). A scroll view clips its content the same way.

#include <memory>

#include "engine/Component.h"

class Mask : public Component {
public:
    bool ClipsChildren() const override { return true; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }
};
