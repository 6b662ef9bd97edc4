// The generator lays out the same grids for the same seeds as the generator it
// replaced: 1280 answer lists (the benchmark's lists and every shipped level's
// answers in all five languages), two seeds each, three maximised runs per
// generator as the level tool makes them, every grid, crossing count, attempt
// number and list of words left out reduced to a digest. The digests in
// fixtures/layouts-recorded.txt were written by the old generator with
// CROSSWORD_RECORD_LAYOUTS=<file> set for this test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "crossword/Crossword.h"

namespace {

const std::string kFixtures = std::string(CROSSWORD_SOURCE_DIR) + "/tests/crossword/fixtures/";

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Add(std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xFF;  // a separator, so "AB"+"C" differs from "A"+"BC"
        h *= 1099511628211ull;
    }
    void Add(int64_t v) { Add(std::to_string(v)); }
};

void AddGrid(Digest& d, const std::optional<Grid>& grid) {
    if (!grid) {
        d.Add("none");
        return;
    }
    d.Add(grid->RowCount());
    d.Add(grid->ColumnCount());
    d.Add(grid->intersections);
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColumnCount(); ++c) {
            const CrosswordCell* cell = grid->CellAt(r, c);
            if (!cell)
                continue;
            d.Add(r * 100 + c);
            d.Add(cell->letter);
            for (const CrosswordCellNode* node : {cell->Across(), cell->Down()}) {
                if (!node) {
                    d.Add("-");
                    continue;
                }
                d.Add(node->index);
                d.Add(node->indexOfLetter);
                d.Add(node->isStartOfWord ? 1 : 0);
            }
        }
}

std::string LayoutDigest(const std::vector<std::string>& words, uint64_t seed) {
    Random shared(seed * 2 + 1), order(seed * 2 + 2);
    Crossword generator(words, shared, order);
    generator.stopOversizedTries = true;
    Digest d;
    for (int run = 0; run < 3; ++run) {
        AddGrid(d, generator.GetGridWithMaximizedIntersections(100));
        d.Add(generator.tryBuildCount);
        for (const WordElement& bad : generator.badWords)
            d.Add(bad.word);
    }
    std::ostringstream hex;
    hex << std::hex << d.h;
    return hex.str();
}

TEST(LayoutRecordTest, SameGridsForTheSameSeedsAsRecorded) {
    std::vector<std::vector<std::string>> lists;
    std::ifstream in(kFixtures + "layout-lists.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        lists.emplace_back();
        for (std::string w; words >> w;)
            lists.back().push_back(w);
    }
    ASSERT_EQ(lists.size(), 1280u);

    std::vector<std::string> digests;
    for (uint64_t seed : {3u, 11u})
        for (size_t i = 0; i < lists.size(); ++i)
            digests.push_back("seed " + std::to_string(seed) + " list " + std::to_string(i + 1) + " " +
                              LayoutDigest(lists[i], seed * 100000 + i));

    if (const char* record = std::getenv("CROSSWORD_RECORD_LAYOUTS")) {
        std::ofstream out(record);
        for (const std::string& line : digests)
            out << line << "\n";
        GTEST_SKIP() << "recorded to " << record;
    }
    std::ifstream recorded(kFixtures + "layouts-recorded.txt");
    size_t at = 0, differ = 0;
    for (std::string line; std::getline(recorded, line); ++at) {
        ASSERT_LT(at, digests.size());
        if (line != digests[at] && ++differ <= 10)
            ADD_FAILURE() << "recorded: " << line << "\n     now: " << digests[at];
    }
    EXPECT_EQ(at, digests.size());
    EXPECT_EQ(differ, 0u);
}

}  // namespace
