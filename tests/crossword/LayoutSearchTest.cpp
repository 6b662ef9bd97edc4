// The complete layout search: it finds a layout whenever one exists within the
// box, keeps the generator's placement rules, and says when none exists.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "crossword/GridInvariants.h"
#include "crossword/LayoutSearch.h"
#include "crossword/Letters.h"

namespace {

struct Box {
    int32_t top = 99, left = 99, bottom = -1, right = -1;
};

Box BoxOf(const Grid& grid) {
    Box box;
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < grid.ColumnCount(); ++c)
            if (grid.CellAt(r, c)) {
                box.top = std::min(box.top, r), box.left = std::min(box.left, c);
                box.bottom = std::max(box.bottom, r), box.right = std::max(box.right, c);
            }
    return box;
}

// The word number `index` as the grid spells it.
std::string WordAt(const Grid& grid, int32_t index) {
    std::string word;
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < grid.ColumnCount(); ++c)
            if (const CrosswordCell* cell = grid.CellAt(r, c))
                for (const CrosswordCellNode* node : {cell->Across(), cell->Down()})
                    if (node && node->index == index && node->isStartOfWord) {
                        const bool across = node == cell->Across();
                        for (int32_t k = 0; grid.CellAt(r + (across ? 0 : k), c + (across ? k : 0)); ++k) {
                            const CrosswordCell* at = grid.CellAt(r + (across ? 0 : k), c + (across ? k : 0));
                            const CrosswordCellNode* mine = across ? at->Across() : at->Down();
                            if (!mine || mine->index != index)
                                break;
                            word += at->letter;
                        }
                    }
    return word;
}

// Every word is spelt by the grid under its input number, the grid keeps the
// asset rules, and each word crosses the grid (one connected layout).
void ExpectSoundLayout(const Grid& grid, const std::vector<std::string>& words, int32_t maxRows, int32_t maxCols) {
    ASSERT_NO_THROW(CheckGridInvariants(grid, "search"));
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(WordAt(grid, static_cast<int32_t>(i)), words[i]) << "word " << i;
    const Box box = BoxOf(grid);
    EXPECT_LE(box.bottom - box.top + 1, maxRows);
    EXPECT_LE(box.right - box.left + 1, maxCols);
    int32_t crossings = 0;
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t c = 0; c < grid.ColumnCount(); ++c)
            if (const CrosswordCell* cell = grid.CellAt(r, c); cell && cell->Across() && cell->Down())
                ++crossings;
    EXPECT_EQ(grid.intersections, crossings);
    EXPECT_GE(crossings, static_cast<int32_t>(words.size()) - 1) << "a connected layout of n words has n-1 crossings";
}

TEST(LayoutSearch, FindsLayoutsThatKeepTheRules) {
    struct Case {
        std::vector<std::string> words;
        int32_t maxCols;
    };
    const Case cases[] = {
        {{"CAT", "TEA"}, 14},
        {{"HONEYPOT", "BEE", "ANT", "FLOWER"}, 14},
        {{"МЕТЛА", "ГУБКА", "ПУЗЫРЬКИ"}, 14},
        // Narrow only with the long word down and ГУБКА through its К.
        {{"МЕТЛА", "ГУБКА", "ПУЗЫРЬКИ", "КОТ"}, 10},
        // Fourteen letters fill the width exactly; eight words.
        {{"ABCDEFGHIJKLMN", "AXE", "CUP", "EYE", "GUM", "ICE", "KIT", "MOP"}, 14},
    };
    for (const Case& c : cases) {
        LayoutSearchOptions options;
        options.maxCols = c.maxCols;
        const LayoutSearchResult result = SearchLayout(c.words, options);
        ASSERT_EQ(result.outcome, LayoutSearchOutcome::Found) << c.words[0] << ": " << result.reason;
        ASSERT_TRUE(result.grid);
        EXPECT_TRUE(result.reason.empty());
        ExpectSoundLayout(*result.grid, c.words, 10, c.maxCols);
    }
}

TEST(LayoutSearch, SaysWhyThereIsNoLayout) {
    struct Case {
        std::vector<std::string> words;
        int32_t maxCols;
        std::string reasonPart;
    };
    const Case cases[] = {
        {{"CAT"}, 14, "at least two words"},
        {{"CAT", "DOG"}, 14, "share no letter"},
        {{"ABCDEFGHIJKLMNO", "AXE"}, 14, "more than fit"},
        // Both cross BAUM only at A and U, side by side: they would touch.
        {{"STADION", "BAUM", "ZUG"}, 14, "every arrangement was tried"},
        // Every crossing place of HONEY is next to another one.
        {{"BEE", "HONEY", "ANT", "FLOWER"}, 14, "every arrangement was tried"},
        // Fits in 14 columns, never in 10 (both long words must lie across).
        {{"ABCDEFGHIJK", "ALMNOPQRSTU"}, 14, "every arrangement was tried"},
        {{"ABCDEFGHIJK", "XYZ", "KXQ"}, 10, "more than fit"},
        // Laid in 11 columns at best: across, ПУЗЫРЬКИ leaves МЕТЛА sticking out;
        // down, МЕТЛА makes it 11 rows high or runs alongside it.
        {{"МЕТЛА", "ГУБКА", "ПУЗЫРЬКИ"}, 10, "within 10 × 10"},
    };
    for (const Case& c : cases) {
        LayoutSearchOptions options;
        options.maxCols = c.maxCols;
        const LayoutSearchResult result = SearchLayout(c.words, options);
        EXPECT_EQ(result.outcome, LayoutSearchOutcome::NoLayout) << c.words[0];
        EXPECT_FALSE(result.grid);
        EXPECT_NE(result.reason.find(c.reasonPart), std::string::npos) << c.words[0] << ": " << result.reason;
    }
}

TEST(LayoutSearch, GivesUpAtItsStepLimitAndSaysSo) {
    LayoutSearchOptions options;
    options.maxSteps = 3;
    const LayoutSearchResult result = SearchLayout({"ABCDE", "AFGHI", "BFJKL", "CGJMN", "DHKMO"}, options);
    EXPECT_EQ(result.outcome, LayoutSearchOutcome::GaveUp);
    EXPECT_FALSE(result.grid);
    EXPECT_LE(result.steps, 3);
    EXPECT_NE(result.reason.find("may still exist"), std::string::npos);
}

TEST(LayoutSearch, SameWordsGiveTheSameGridAndMoreCrossingsWhenAsked) {
    const std::vector<std::string> words{"PENCIL", "PALETTE", "SCISSORS", "PAINT"};
    const LayoutSearchResult a = SearchLayout(words), b = SearchLayout(words);
    ASSERT_TRUE(a.grid && b.grid);
    EXPECT_EQ(WriteGridAsset(*a.grid), WriteGridAsset(*b.grid));
    LayoutSearchOptions best;
    best.mostCrossings = true;
    best.maxSteps = 50'000;
    const LayoutSearchResult most = SearchLayout(words, best);
    ASSERT_TRUE(most.grid);
    EXPECT_GE(most.grid->intersections, a.grid->intersections);
    ExpectSoundLayout(*most.grid, words, 10, 14);
}

}  // namespace
