#pragma once
// A level's content: its answer words in word-number order. A word's index in
// `words` is its number everywhere (progress maps, grid nodes, the board).
// Stored inside every level asset (the `level` field of a Grid).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Word {
    // The answer in the level's language; it may contain spaces, which take no
    // letter position (see crossword/Letters.h).
    std::string word;
    // Letter positions shown already revealed when the level starts; may be missing.
    std::optional<std::vector<int32_t>> openedIndexes;

    bool operator==(const Word&) const = default;
};

struct Level {
    std::vector<Word> words;

    bool operator==(const Level&) const = default;
};
