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

// Whether every run of two or more neighbouring letters, across and down, is
// exactly one word of that direction: no word abuts another end to end, and
// words touch sideways only where they cross.
inline bool RunsAreWords(const Grid& grid) {
    for (bool down : {false, true}) {
        const int lines = down ? grid.ColumnCount() : grid.RowCount();
        const int length = down ? grid.RowCount() : grid.ColumnCount();
        for (int line = 0; line < lines; ++line) {
            int at = 0;
            while (at < length) {
                auto cell = [&](int k) { return down ? grid.CellAt(k, line) : grid.CellAt(line, k); };
                if (!cell(at)) {
                    ++at;
                    continue;
                }
                int end = at;
                while (end < length && cell(end))
                    ++end;
                if (end - at >= 2) {
                    const CrosswordCellNode* first = down ? cell(at)->Down() : cell(at)->Across();
                    if (!first || first->indexOfLetter != 0)
                        return false;
                    for (int k = at; k < end; ++k) {
                        const CrosswordCellNode* node = down ? cell(k)->Down() : cell(k)->Across();
                        if (!node || node->index != first->index || node->indexOfLetter != k - at)
                            return false;
                    }
                }
                at = end;
            }
        }
    }
    return true;
}
