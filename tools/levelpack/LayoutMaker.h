#pragma once
// Makes a level's grid from its answers in the board's form: runs the
// generator's GetGridWithMaximizedIntersections `layouts` times and keeps the
// best layout: one at most 10 columns wide before a wider one (cells of a wider
// grid are too small on a phone), then the one with the most crossings (the
// first of equals). Tries that outgrow 10 × 14 are abandoned early; that only
// saves time. With the search on, the complete search (crossword/LayoutSearch.h)
// steps in where the random tries found nothing, or found only wider layouts
// although every word would fit in 10 columns.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crossword/Grid.h"
#include "engine/services/Random.h"

// How the complete search takes part.
enum class LayoutSearchUse {
    Never,     // the random tries alone
    Fallback,  // after the random tries, as above
    Only,      // the search alone, no random tries
};

struct LayoutRequest {
    int32_t tries = 100;  // maxTries of each GetGridWithMaximizedIntersections
    int32_t layouts = 1;  // how many layouts to make and compare
    LayoutSearchUse search = LayoutSearchUse::Never;
    int64_t searchSteps = 2'000'000;  // the search's limit of partial layouts
};

struct LayoutResult {
    std::optional<Grid> grid;
    std::vector<std::string> badWords;  // the generator's badWords when there is no grid
    std::string reason;                 // the search's word on why there is no grid
    bool searched = false;              // the grid came from the search
};

// The preferred width of a level's layout.
constexpr int32_t NARROW_COLUMNS = 10;

LayoutResult MakeLayout(const std::vector<std::string>& words, const LayoutRequest& request, IRandom& shared,
                        IRandom& order);

// The number of columns between a grid's leftmost and rightmost letter.
int32_t LayoutWidth(const Grid& grid);

// A seed of its own for every grid of a build, so a set gives the same archive
// whether it is built alone or with others.
uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b = 0, uint64_t c = 0);
