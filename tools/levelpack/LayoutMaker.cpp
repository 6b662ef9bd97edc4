/*
 * Combines the random generator with the complete search and returns the layout that is preferred.
 * MakeLayout runs RandomLayout first unless only the search is wanted, then tries a narrow search
 * and last a wide one, stopping as soon as a result cannot be bettered by the rules of width.
 * LayoutWidth decides narrow or wide throughout, and MixSeed gives callers the seeds for the
 * generators passed in.
 */
#include "LayoutMaker.h"

#include <algorithm>

#include "crossword/Crossword.h"
#include "crossword/LayoutSearch.h"
#include "crossword/Letters.h"

namespace {

// Whether `candidate` is a better layout than `best`: narrow before wide, then
// more crossings.
bool Better(const Grid& candidate, const Grid& best) {
    // A layout 10 columns wide with 5 crossings beats one 12 wide with 9; crossings count only
    // between layouts of the same class.
    const bool narrow = LayoutWidth(candidate) <= NARROW_COLUMNS, bestNarrow = LayoutWidth(best) <= NARROW_COLUMNS;
    if (narrow != bestNarrow)
        return narrow;
    return candidate.intersections > best.intersections;
}

LayoutResult RandomLayout(const std::vector<std::string>& words, const LayoutRequest& request, IRandom& shared,
                          IRandom& order) {
    Crossword generator(words, shared, order);
    generator.stopOversizedTries = true;
    LayoutResult result;
    for (int32_t i = 0; i < request.layouts; ++i) {
        std::optional<Grid> grid = generator.GetGridWithMaximizedIntersections(request.tries);
        if (!grid && result.grid)
            continue;
        // Reached only in the first run: later runs either have a grid to fall back on or never
        // start, because of the break.
        if (!grid) {
            // No layout in all those tries: more runs would only repeat the search.
            for (const WordElement& bad : generator.badWords)
                result.badWords.push_back(bad.word);
            break;
        }
        if (!result.grid || Better(*grid, *result.grid))
            result.grid = std::move(grid);
    }
    if (result.grid)
        result.badWords.clear();
    return result;
}

LayoutSearchResult Search(const std::vector<std::string>& words, const LayoutRequest& request, int32_t maxCols) {
    LayoutSearchOptions options;
    options.maxCols = maxCols;
    options.maxSteps = request.searchSteps;
    options.mostCrossings = false;
    return SearchLayout(words, options);
}

}  // namespace

LayoutResult MakeLayout(const std::vector<std::string>& words, const LayoutRequest& request, IRandom& shared,
                        IRandom& order) {
    LayoutResult result;
    if (request.search != LayoutSearchUse::Only)
        result = RandomLayout(words, request, shared, order);
    if (request.search == LayoutSearchUse::Never)
        return result;
    // Counted in letters, not bytes, since a Cyrillic letter takes two bytes in UTF-8. With a word
    // of 11 letters the narrow search is skipped and a wide random layout is accepted at once.
    size_t longest = 0;
    for (const std::string& word : words)
        longest = std::max(longest, SplitLetters(word).size());
    const bool narrowPossible = longest <= static_cast<size_t>(NARROW_COLUMNS);
    if (result.grid && (LayoutWidth(*result.grid) <= NARROW_COLUMNS || !narrowPossible))
        return result;
    if (narrowPossible) {
        LayoutSearchResult narrow = Search(words, request, NARROW_COLUMNS);
        if (narrow.grid) {
            // A narrow layout replaces a wide random one even if it has fewer crossings.
            result.grid = std::move(narrow.grid);
            result.badWords.clear();
            result.searched = true;
            return result;
        }
        result.reason = narrow.reason;
    }
    if (result.grid)
        return result;  // the random tries' wide layout: no narrow one exists (or none was found)
    LayoutSearchResult wide = Search(words, request, Grid::LEVEL_COLS);
    if (wide.grid) {
        result.grid = std::move(wide.grid);
        result.badWords.clear();
        result.searched = true;
    }
    // Replaces what the narrow search may have left here: a wide grid clears the reason, a second
    // failure puts its own in.
    result.reason = wide.grid ? "" : wide.reason;
    return result;
}

// Letters in columns 3 to 7 give 7 - 3 + 1 = 5, wherever they stand in the grid; a grid without
// letters gives 0.
int32_t LayoutWidth(const Grid& grid) {
    int32_t left = INT32_MAX, right = -1;
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < static_cast<int32_t>(grid.rowList[r].cells.size()); ++c)
            if (grid.CellAt(r, c)) {
                left = std::min(left, c);
                right = std::max(right, c);
            }
    return right < 0 ? 0 : right - left + 1;
}

namespace {
// The SplitMix64 step. Unsigned arithmetic wraps by definition, and different inputs always give
// different outputs, so neighbouring numbers lead to unrelated seeds without clashing in this
// step.
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

// Mixing between the parts makes their order count: a plain XOR of all four would give set 1,
// level 2 the same seed as set 2, level 1.
uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b, uint64_t c) {
    return SplitMix(SplitMix(SplitMix(SplitMix(seed) ^ a) ^ b) ^ c);
}
