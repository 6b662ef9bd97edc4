#pragma once
// One candidate placement of a word: the first letter's row and column, the
// direction ("across" or "down") and how many of the word's letters would fall
// on cells already holding that letter.

#include <cstdint>
#include <string>

struct WordPosition {
    int32_t intersections = 0;
    int32_t row = 0;
    int32_t col = 0;
    std::string direction;

    WordPosition(int32_t intersections, int32_t row, int32_t col, std::string direction)
        : intersections(intersections), row(row), col(col), direction(std::move(direction)) {}
};
