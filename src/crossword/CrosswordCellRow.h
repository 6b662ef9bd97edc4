#pragma once
// One row of a grid, its positions left to right; a null entry is an empty
// position. Grids made by the generator share cell objects with one another.

#include <memory>
#include <vector>

#include "crossword/CrosswordCell.h"

struct CrosswordCellRow {
    std::vector<std::shared_ptr<CrosswordCell>> cells;
};
