#pragma once
// A grid laid out by hand for tests: each answer at a row and column, across
// or down, its crossings shared, as the level tool would place them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crossword/Grid.h"
#include "crossword/Letters.h"

namespace PlacedWords {

// One answer on the board.
struct Placed {
    std::string word;
    int row = 0, col = 0;
    bool across = true;
    std::vector<int32_t> opened = {};   // letter positions the level shows revealed
};

inline Grid GridOf(const std::vector<Placed>& words) {
    Grid grid(Grid::LEVEL_ROWS, Grid::LEVEL_COLS);
    Level level;
    for (size_t w = 0; w < words.size(); ++w) {
        const Placed& p = words[w];
        level.words.push_back(Word{p.word, p.opened.empty() ? std::nullopt : std::optional(p.opened)});
        const auto letters = LettersOfAnswer(p.word);
        for (size_t k = 0; k < letters.size(); ++k) {
            const int r = p.row + (p.across ? 0 : static_cast<int>(k));
            const int c = p.col + (p.across ? static_cast<int>(k) : 0);
            auto& slot = grid.rowList.at(static_cast<size_t>(r)).cells.at(static_cast<size_t>(c));
            if (!slot)
                slot = std::make_shared<CrosswordCell>(letters[k]);
            auto& list = p.across ? slot->across : slot->down;
            list.emplace();
            list->push_back(CrosswordCellNode(k == 0, static_cast<int32_t>(w), static_cast<int32_t>(k)));
        }
    }
    grid.level = level;
    return grid;
}

}  // namespace PlacedWords
