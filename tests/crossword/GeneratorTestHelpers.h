#pragma once
// Reading a grid's words back for generator and asset tests.

#include <map>
#include <string>

#include "crossword/Grid.h"

struct PlacedWord {
    std::string spelled;
    bool down = false;
    int row = -1, col = -1;  // first letter
};

// Every word number on the grid with its letters in letter-position order.
inline std::map<int, PlacedWord> PlacedWords(const Grid& grid) {
    std::map<int, std::map<int, std::string>> letters;
    std::map<int, PlacedWord> words;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColumnCount(); ++c)
            if (const CrosswordCell* cell = grid.CellAt(r, c))
                for (bool down : {false, true})
                    if (const CrosswordCellNode* node = down ? cell->Down() : cell->Across()) {
                        letters[node->index][node->indexOfLetter] = cell->letter;
                        PlacedWord& word = words[node->index];
                        word.down = down;
                        if (node->indexOfLetter == 0)
                            word.row = r, word.col = c;
                    }
    for (auto& [index, byPosition] : letters)
        for (auto& [k, letter] : byPosition)
            words[index].spelled += letter;
    return words;
}

// Cells that carry both an across and a down node.
inline int CrossingCells(const Grid& grid) {
    int count = 0;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColumnCount(); ++c)
            if (const CrosswordCell* cell = grid.CellAt(r, c); cell && cell->Across() && cell->Down())
                ++count;
    return count;
}

// Bounding box of the occupied cells: {top, left, bottom, right}; top -1 when empty.
struct CellBox {
    int top = -1, left = -1, bottom = -1, right = -1;
};
inline CellBox OccupiedBox(const Grid& grid) {
    CellBox box;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColumnCount(); ++c)
            if (grid.CellAt(r, c)) {
                if (box.top < 0)
                    box = {r, c, r, c};
                box.top = std::min(box.top, r);
                box.left = std::min(box.left, c);
                box.bottom = std::max(box.bottom, r);
                box.right = std::max(box.right, c);
            }
    return box;
}
