#pragma once
// One occupied position of a grid: its letter and the words running through it
// across and down (at most one node in each list; a missing list and an empty
// one both mean no word in that direction).

#include <optional>
#include <string>
#include <vector>

#include "crossword/CrosswordCellNode.h"

struct CrosswordCell {
    std::string letter;  // one code point; empty means the position shows as empty
    std::optional<std::vector<CrosswordCellNode>> across;
    std::optional<std::vector<CrosswordCellNode>> down;
    // Run-time flags of the puzzle screen; never stored.
    bool highlighted = false;  // the cell belongs to the selected word
    bool active = false;       // the cell receives the next letter typed

    CrosswordCell() = default;
    explicit CrosswordCell(std::string letter) : letter(std::move(letter)) {}

    // The across (down) node, or nullptr when no word runs that way.
    const CrosswordCellNode* Across() const { return First(across); }
    const CrosswordCellNode* Down() const { return First(down); }

private:
    static const CrosswordCellNode* First(const std::optional<std::vector<CrosswordCellNode>>& list) {
        return list && !list->empty() ? &list->front() : nullptr;
    }
};
