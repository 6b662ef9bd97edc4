#pragma once
// One candidate placement of a word: the first letter's row and column, the
// direction and how many of the word's letters would fall on cells already
// holding that letter.

#include <cstdint>

enum class WordDirection : uint8_t { Across, Down };

struct WordPosition {
    int32_t intersections = 0;
    int32_t row = 0;
    int32_t col = 0;
    WordDirection direction = WordDirection::Across;
};
