// The record's collections keep what the save file records: slot order,
// modification counts and the class library's table sizes.

#include "core/BoolList.h"
#include "core/IntDictionary.h"
#include "core/IntHashSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <typename D>
std::vector<int32_t> Keys(const D& d) {
    std::vector<int32_t> keys;
    for (const auto& e : d)
        keys.push_back(e.key);
    return keys;
}

TEST(UserDataCollectionsTest, DictionaryTableGrowsAlongTheLibraryPrimes) {
    const std::pair<int, int32_t> cases[] = {
        {0, 0}, {1, 3}, {3, 3}, {4, 7}, {8, 17}, {18, 37}, {38, 89}, {90, 197}, {198, 431}, {432, 919}, {920, 1931},
    };
    for (auto [entries, hashSize] : cases) {
        IntDictionary<bool> d;
        for (int i = 0; i < entries; ++i)
            d.Add(i * 7, true);
        EXPECT_EQ(d.HashSize(), hashSize) << entries << " entries";
        EXPECT_EQ(d.Version(), entries);
    }
}

TEST(UserDataCollectionsTest, DictionaryReusesFreedSlotsLastFreedFirstAndCountsEveryChange) {
    IntDictionary<int> d;
    for (int k = 0; k < 5; ++k)
        d.Add(k, k);
    d.Remove(1);
    d.Remove(3);
    EXPECT_FALSE(d.Remove(42));  // not a change
    d.Add(10, 10);
    d.Add(11, 11);
    EXPECT_EQ(Keys(d), (std::vector<int32_t>{0, 11, 2, 10, 4}));
    EXPECT_EQ(d.Version(), 9);
    d.Set(2, 20);  // an overwrite is a change
    EXPECT_THROW(d.Add(4, 0), std::invalid_argument);  // so is a refused Add
    EXPECT_EQ(d.Version(), 11);
    EXPECT_EQ(d.At(2), 20);

    // Many entries: lookups stay right past the linear-scan size.
    IntDictionary<int> big;
    for (int k = 0; k < 100; ++k)
        big.Add(k * 3, k);
    big.Remove(30);
    big.Add(1000, 7);
    EXPECT_EQ(*big.Find(1000), 7);
    EXPECT_EQ(big.Find(30), nullptr);
    EXPECT_EQ(Keys(big)[10], 1000);  // took the freed slot
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.HashSize(), 7);  // the table keeps its size
}

TEST(UserDataCollectionsTest, HashSetStartsItsSlotsOverOnceEmpty) {
    IntHashSet s;
    EXPECT_EQ(s.Capacity(), 0);
    s.Add(1);
    s.Add(2);
    s.Add(3);
    EXPECT_FALSE(s.Add(2));  // present: no change
    s.Remove(2);
    s.Add(9);  // the freed slot
    EXPECT_EQ(std::vector<int32_t>(s.begin(), s.end()), (std::vector<int32_t>{1, 9, 3}));
    s.Remove(1);
    s.Remove(9);
    s.Remove(3);
    s.Add(8);
    s.Add(7);
    EXPECT_EQ(std::vector<int32_t>(s.begin(), s.end()), (std::vector<int32_t>{8, 7}));
    EXPECT_EQ(s.Version(), 10);
    EXPECT_EQ(s.Capacity(), 3);
    for (int i = 0; i < 4; ++i)
        s.Add(100 + i);
    EXPECT_EQ(s.Capacity(), 7);
}

TEST(UserDataCollectionsTest, BoolListGrowsByDoublingAndKeepsFlagsPastItsSize) {
    BoolList list;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 9; ++i) {
        list.Add(i % 3 == 0 || i == 8);
        capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    list.RemoveAt(0);  // flags shift left; the last slot keeps its old flag
    EXPECT_EQ(list.Count(), 8);
    EXPECT_TRUE(list.Items()[7]);
    EXPECT_TRUE(list.Items()[8]);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 16);
    EXPECT_TRUE(list.Items()[2]);
    EXPECT_EQ(list.Version(), 11);
    EXPECT_THROW(list.Set(0, true), std::out_of_range);

    BoolList filled = BoolList::Filled(5);
    EXPECT_EQ(filled.Capacity(), 5);
    EXPECT_EQ(filled.Version(), 0);
}

}  // namespace
