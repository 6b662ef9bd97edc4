#pragma once
// One position of the generator's working grid.

#include <cstdint>

struct RowColumnPair {
    int32_t row = 0;
    int32_t col = 0;

    RowColumnPair(int32_t row, int32_t col) : row(row), col(col) {}
    bool operator==(const RowColumnPair&) const = default;
};
