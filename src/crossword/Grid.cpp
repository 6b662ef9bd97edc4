/*
 * Sizes a grid with null entries and looks positions up against each row's own length, so a row
 * shorter than row 0 answers nullptr past its end.
 */
#include "crossword/Grid.h"

Grid::Grid(int32_t rows, int32_t cols) {
    if (rows <= 0)
        return;
    rowList.resize(static_cast<size_t>(rows));
    // Without columns the rows still exist, each with an empty list.
    if (cols > 0)
        for (CrosswordCellRow& row : rowList)
            row.cells.resize(static_cast<size_t>(cols));
}

int32_t Grid::ColumnCount() const {
    return rowList.empty() ? 0 : static_cast<int32_t>(rowList.front().cells.size());
}

CrosswordCell* Grid::CellAt(int32_t row, int32_t col) const {
    if (row < 0 || row >= RowCount())
        return nullptr;
    const auto& cells = rowList[static_cast<size_t>(row)].cells;
    if (col < 0 || col >= static_cast<int32_t>(cells.size()))
        return nullptr;
    CrosswordCell* cell = cells[static_cast<size_t>(col)].get();
    return cell && !cell->letter.empty() ? cell : nullptr;
}
