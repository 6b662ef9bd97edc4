#pragma once
// A complete search for a crossword layout, beside the random generator: it
// finds a layout of the words within a box (connected, every word after the
// first crossing one already laid, under the generator's placement rules)
// whenever one exists, and says so when none does. The level tool uses it for
// the lists the random tries miss and to keep grids at most 10 columns wide.
// docs/generator.md describes the search and its figures.
//
// The longest word is laid first, across and then down, at a fixed place; the
// search then grows the layout one crossing word at a time, trying every word
// not yet laid at every place it may cross the grid, and remembers the partial
// layouts it has seen so that the same one reached in another order is not
// searched again. It is deterministic: the same words give the same grid.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crossword/Grid.h"

struct LayoutSearchOptions {
    int32_t maxRows = Grid::LEVEL_ROWS;  // the layout's bounding box
    int32_t maxCols = Grid::LEVEL_COLS;
    // The search gives up after this many partial layouts; 0 means no limit.
    int64_t maxSteps = 2'000'000;
    // After the first layout, keep searching (within maxSteps) for one with
    // more crossings and return the best.
    bool mostCrossings = false;
};

enum class LayoutSearchOutcome {
    Found,     // `grid` holds a layout
    NoLayout,  // none exists within the box: the search went through every one
    GaveUp,    // maxSteps ran out before either was known
};

struct LayoutSearchResult {
    LayoutSearchOutcome outcome = LayoutSearchOutcome::NoLayout;
    // The layout centred in a 10 × 14 grid as the generator makes it, word
    // numbers in input order, `intersections` its crossings.
    std::optional<Grid> grid;
    int64_t steps = 0;   // partial layouts visited
    std::string reason;  // why there is no layout, in one line (empty when found)
};

// Words are taken as given, one letter per code point. Fewer than two words
// have no layout (a crossword needs a crossing). A box larger than 10 × 14 is
// cut to it, since the grid is that size.
LayoutSearchResult SearchLayout(const std::vector<std::string>& words, const LayoutSearchOptions& options = {});
