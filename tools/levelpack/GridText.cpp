/*
 * Walks each row by its own cell count, so rows of different lengths are printed at their own
 * length.
 */
#include "GridText.h"

std::string GridToText(const Grid& grid) {
    std::string text;
    for (int32_t r = 0; r < grid.RowCount(); ++r) {
        for (int32_t c = 0; c < static_cast<int32_t>(grid.rowList[r].cells.size()); ++c) {
            const CrosswordCell* cell = grid.CellAt(r, c);
            text += c ? " " : "";
            text += cell ? cell->letter : ".";
        }
        text += "\n";
    }
    return text;
}
