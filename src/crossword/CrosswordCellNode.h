#pragma once
// One word's claim on one cell: which word (its number) and which of its
// letters the cell is.

#include <cstdint>

struct CrosswordCellNode {
    bool isStartOfWord = false;  // true exactly when indexOfLetter is 0
    int32_t index = 0;           // the word number
    int32_t indexOfLetter = 0;   // the cell's letter position in that word

    CrosswordCellNode() = default;
    CrosswordCellNode(bool isStartOfWord, int32_t index, int32_t indexOfLetter)
        : isStartOfWord(isStartOfWord), index(index), indexOfLetter(indexOfLetter) {}

    bool operator==(const CrosswordCellNode&) const = default;
};
