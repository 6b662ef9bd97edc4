/*
 * Checks the bounds, evenness and repeatability of the random generators and the shared slot they
 * can be swapped in. Draw works through the interface, so the same sequences can be taken from a
 * seeded, a fresh or a shared generator and compared. The shared slot is global, and the tests
 * that fill it empty it again before they end.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

namespace {

std::vector<int> Draw(IRandom& random, int count, int min, int max) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.Range(min, max));
    return values;
}

TEST(RandomTest, RangeStaysInsideItsBoundsIncludingExtremes) {
    struct Case {
        int min, max;
    };
    // Max is exclusive, so {0, 1} can give nothing but 0. {INT_MIN, INT_MAX} spans 4294967295
    // values, a width that overflows an int if it is computed as one.
    const Case cases[] = {{0, 1}, {0, 14}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX},
                          {INT_MIN, INT_MIN + 2}, {-1, 0}};
    Random random(42);
    for (const Case& c : cases) {
        for (int v : Draw(random, 2000, c.min, c.max)) {
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range gives its min and draws nothing.
    Random a(7), b(7);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(9, 3), 9);
    // Both generators have the same seed, but a has already answered two empty ranges. Equal
    // results here prove that those took nothing from its sequence.
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(RandomTest, EveryValueOfASmallRangeComesUpAboutEquallyOften) {
    Random random(1234);
    std::map<int, int> counts;
    const int draws = 140000;
    for (int v : Draw(random, draws, 0, 14))
        ++counts[v];
    ASSERT_EQ(counts.size(), 14u);
    // The expected count is 140000 / 14 = 10000 and the tolerance a tenth of it, so 9000 to 11000
    // pass. The fixed seed makes the outcome the same on every run.
    for (auto [value, count] : counts)
        EXPECT_NEAR(count, draws / 14, draws / 14 / 10) << "value " << value;
}

TEST(RandomTest, SeedsRepeatAndDifferentSeedsDiffer) {
    Random a(99), b(99), c(100);
    std::vector<int> first = Draw(a, 50, 0, 1000);
    EXPECT_EQ(first, Draw(b, 50, 0, 1000));
    EXPECT_NE(first, Draw(c, 50, 0, 1000));
    // Seeding again restarts the sequence, even after 50 numbers were drawn.
    a.Seed(99);
    EXPECT_EQ(first, Draw(a, 50, 0, 1000));
}

TEST(RandomTest, SeededSharedGeneratorMakesFreshGeneratorsRepeatable) {
    SeedSharedRandom(5);
    // The order of these three draws matters: the round after the second seeding repeats it
    // exactly, so that each result meets its counterpart.
    std::vector<int> shared = Draw(SharedRandom(), 10, 0, 100);
    std::vector<int> fresh = Draw(*NewRandom(), 10, 0, 100);
    std::vector<int> fresh2 = Draw(*NewRandom(), 10, 0, 100);
    EXPECT_NE(fresh, fresh2);

    SeedSharedRandom(5);
    EXPECT_EQ(shared, Draw(SharedRandom(), 10, 0, 100));
    EXPECT_EQ(fresh, Draw(*NewRandom(), 10, 0, 100));
    EXPECT_EQ(fresh2, Draw(*NewRandom(), 10, 0, 100));

    // Unseeded, two fresh generators made back to back still differ.
    SetSharedRandom(nullptr);
    // With ten numbers out of a million, equal sequences by chance are practically impossible.
    EXPECT_NE(Draw(*NewRandom(), 10, 0, 1000000), Draw(*NewRandom(), 10, 0, 1000000));
}

TEST(RandomTest, SharedSlotTakesATestGenerator) {
    // Numbers are handed out from the front of this queue: first 3, then 0.
    SetSharedRandom(std::make_unique<ScriptedRandom>(ScriptedRandom{3, 0}));
    EXPECT_EQ(SharedRandom().Range(0, 14), 3);
    EXPECT_EQ(SharedRandom().Range(7, 7), 7);  // empty range keeps the queue
    EXPECT_EQ(SharedRandom().Range(0, 2), 0);
    EXPECT_EQ(SharedRandom().Range(4, 9), 4);  // queue empty: min
    // Otherwise later users of the shared generator would get the scripted one with its queue used
    // up.
    SetSharedRandom(nullptr);
}

TEST(RandomTest, ScriptedValueOutsideTheRangeIsReported) {
    // 14 is the first value outside the range, as max is exclusive. The script is refused with an
    // exception and not clamped to 13.
    ScriptedRandom random{14};
    EXPECT_THROW(random.Range(0, 14), std::logic_error);
}

}  // namespace
