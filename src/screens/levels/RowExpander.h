#pragma once
// Opens and closes an open set's row of the levels list: tapping the header
// shows the level tiles (children of the row itself, so scripts reach them as
// "complectRows[2]/buttons[5]") and the row grows to its maximum height; tapping
// again hides them and the row shrinks back to the header. Listeners hear every
// change, opening or closing (engine/Expandable.h does the opening).

#include <vector>

#include "engine/Expandable.h"

class RowExpander : public Expandable {
public:
    RowExpander() : Expandable(nullptr, nullptr) { headerHeight = 216; }

    std::vector<Node*> tiles;      // shown only while open
    float maxHeight = 1176;        // the row's height while open

    void Layout() override;
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const std::function<Node*(Node*)>& copyOf) override;

protected:
    void ShowBody(bool shown) override;
};
