#pragma once
// A crossword: rows of positions, each empty or holding a cell. The same record
// is the stored level asset (with `level` set) and the layout generator's
// output (with `level` null). Coordinates: row 0 at the top, column 0 at the
// left; position (r, c) is rowList[r].cells[c].

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "crossword/CrosswordCellRow.h"
#include "crossword/Level.h"

struct Grid {
    static constexpr int32_t LEVEL_ROWS = 10;  // every level grid is 10 × 14
    static constexpr int32_t LEVEL_COLS = 14;

    std::optional<Level> level;
    std::vector<CrosswordCellRow> rowList;
    int32_t intersections = 0;  // crossings counted when the layout was made

    Grid() = default;
    // `rows` rows of `cols` empty positions (none for values of 0 or less).
    Grid(int32_t rows, int32_t cols);

    int32_t RowCount() const { return static_cast<int32_t>(rowList.size()); }
    // The width of row 0 (readers take the width from there), 0 without rows.
    int32_t ColumnCount() const;

    // The cell at (row, col), or nullptr when the position is empty: outside the
    // grid, a null entry, or a cell whose letter is empty.
    CrosswordCell* CellAt(int32_t row, int32_t col) const;
};
