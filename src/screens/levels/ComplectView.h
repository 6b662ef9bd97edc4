#pragma once
// One row of the levels list: a set's title, theme and progress, and for an open set
// its 12 level tiles (picture, frame, button; index k is level k); a closed
// set's row has one button instead. The row templates of the "LEVELS" scene
// carry one each, and a row made from a template points at its own copies.

#include <array>
#include <memory>

#include "engine/Component.h"

class Button;
class Image;
class Label;
class RowExpander;

class ComplectView : public Component {
public:
    static constexpr int LEVELS = 12;

    std::array<Image*, LEVELS> images{};
    std::array<Image*, LEVELS> frames{};
    std::array<Button*, LEVELS> buttons{};
    Label* name = nullptr;
    Label* theme = nullptr;              // the set's theme, after the title; empty when it has none
    Label* progress = nullptr;
    Button* button = nullptr;            // closed rows: buys the set
    RowExpander* expandable = nullptr;   // open rows: shows the tiles

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ComplectView>(*this); }
    void RemapReferences(const std::function<Node*(Node*)>& copyOf) override;
};
