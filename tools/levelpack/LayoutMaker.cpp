#include "LayoutMaker.h"

#include "crossword/Crossword.h"

LayoutResult MakeLayout(const std::vector<std::string>& words, const LayoutRequest& request, IRandom& shared,
                        IRandom& order) {
    Crossword generator(words, shared, order);
    generator.stopOversizedTries = true;
    LayoutResult result;
    for (int32_t i = 0; i < request.layouts; ++i) {
        std::optional<Grid> grid = generator.GetGridWithMaximizedIntersections(request.tries);
        if (!grid && result.grid)
            continue;
        if (!grid) {
            // No layout in all those tries: more runs would only repeat the search.
            for (const WordElement& bad : generator.badWords)
                result.badWords.push_back(bad.word);
            break;
        }
        if (!result.grid || grid->intersections > result.grid->intersections)
            result.grid = std::move(grid);
    }
    if (result.grid)
        result.badWords.clear();
    return result;
}

namespace {
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b, uint64_t c) {
    return SplitMix(SplitMix(SplitMix(SplitMix(seed) ^ a) ^ b) ^ c);
}
