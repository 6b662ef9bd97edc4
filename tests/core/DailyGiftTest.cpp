// The daily gift: the streak in the preferences, the long date text, and what
// is due on which day.
#include <gtest/gtest.h>

#include <optional>

#include "core/DailyGiftEngine.h"
#include "core/LongDate.h"
#include "engine/services/MemoryPreferences.h"

namespace {

// Builds a local time at half past the given hour. The default of 9 keeps a case far from
// midnight; cases that test the edge of a day pass 23 or 0.
LocalDateTime Day(int y, int m, int d, int hour = 9) { return LocalDateTime{y, m, d, hour, 30, 0}; }

struct LongDateCase {
    LocalDateTime date;
    std::string text;
};

TEST(LongDateTest, WritesTheEnglishLongDateWhateverTheMachineLocale) {
    const LongDateCase cases[] = {
        {Day(2026, 12, 31), "Thursday, December 31, 2026"},
        {Day(2027, 1, 1), "Friday, January 1, 2027"},
        {Day(2024, 2, 29), "Thursday, February 29, 2024"},
        {Day(2026, 5, 3), "Sunday, May 3, 2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatLongDate(c.date), c.text);
        auto back = ParseLongDate(c.text);
        ASSERT_TRUE(back);
        // The text carries no time of day, so the parsed value cannot be compared with the 09:30
        // original as a whole. The day number is what has to survive the round trip.
        EXPECT_EQ(back->DaysSinceEpoch(), c.date.DaysSinceEpoch());
    }
}

TEST(LongDateTest, RefusesTextThatIsNoRealDate) {
    for (const char* text : {"", "yesterday", "Friday, December 31, 2026" /* a Thursday */,
                             "Monday, February 30, 2026", "Thursday December 31 2026", "Thursday, Decembre 31, 2026",
                             "Thursday, December 31, 26", "Thursday, December 31, 2026 10:00", "31.12.2026",
                             "Thursday, December 0, 2026"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseLongDate(text));
    }
    // Letter case and extra spaces, even one before a comma, are accepted. The weekday still has
    // to agree with the date.
    EXPECT_TRUE(ParseLongDate("thursday,  DECEMBER 31 , 2026"));
}

// One day of the streak: what the preferences hold, what day it is now.
struct GiftCase {
    std::string name;
    // An empty optional leaves the key unset, which is a different start from a stored zero or an
    // empty text.
    std::optional<int> daysCount;
    std::optional<std::string> lastGift;
    LocalDateTime now;
    bool due;
    int gift;             // what GetGift pays
    int daysCountAfter;   // "DaysCount" after collecting (or untouched when not due)
};

// Test names and failure messages show a case by its name.
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }

// The count before collecting is the index of the gift. With a count of 3 and a gift yesterday,
// entry 3 pays 50 and the count becomes 4. A count of 9 is past the last index, 6, so the last
// entry pays 100 while the count still grows to 10. A broken streak pays entry 0 and leaves a
// count of 1.
const std::vector<int> REGARDS = {20, 30, 40, 50, 60, 80, 100};

class DailyGiftTest : public testing::TestWithParam<GiftCase> {};

TEST_P(DailyGiftTest, PaysWhatTheStreakEarns) {
    const GiftCase& c = GetParam();
    MemoryPreferences preferences;
    if (c.daysCount)
        preferences.SetInt("DaysCount", *c.daysCount);
    if (c.lastGift)
        preferences.SetString("LastGiftDateTime", *c.lastGift);
    FixedClock clock(c.now);
    int paid = 0;
    DailyGiftEngine gift(preferences, clock, [&](int32_t amount) { paid += amount; });
    gift.regards = REGARDS;
    // The decision is made in this call, so the preferences, the clock and the table have to be in
    // place before it.
    gift.InitDailyRegard();

    EXPECT_EQ(gift.canUserGetGift, c.due);
    EXPECT_EQ(gift.GetGift(), c.gift);
    EXPECT_EQ(paid, c.gift);
    EXPECT_EQ(gift.GetGift(), 0) << "a second gift on the same day";
    // The sum from the callback is checked as well as the return value: a second payment through
    // the callback would show here even if GetGift returned 0.
    EXPECT_EQ(paid, c.gift);
    if (c.due) {
        // The fallback of -1 keeps a missing key from passing for a real count.
        EXPECT_EQ(preferences.GetInt("DaysCount", -1), c.daysCountAfter);
        EXPECT_EQ(preferences.GetString("LastGiftDateTime"), FormatLongDate(c.now));
    } else {
        EXPECT_EQ(preferences.GetString("LastGiftDateTime"), c.lastGift.value_or(""));
    }
}

// The streak goes on only when the stored date is the calendar day before now, however few hours
// have passed: 00:30 on January 1 follows December 31. Today's date means nothing is due. An
// older, future or unreadable date, or a negative count, starts again at the first entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyGiftTest,
    testing::Values(
        GiftCase{"NoPreferencesAtAll", std::nullopt, std::nullopt, Day(2026, 12, 22), true, 20, 1},
        GiftCase{"CollectedYesterdayRunGoesOn", 3, "Monday, December 21, 2026", Day(2026, 12, 22), true, 50, 4},
        GiftCase{"PastTheTableTheLastEntryRepeats", 9, "Monday, December 21, 2026", Day(2026, 12, 22), true, 100,
                 10},
        GiftCase{"CollectedToday", 4, "Tuesday, December 22, 2026", Day(2026, 12, 22, 23), false, 0, 4},
        GiftCase{"TwoDaysAgoStartsAgain", 5, "Sunday, December 20, 2026", Day(2026, 12, 22), true, 20, 1},
        GiftCase{"OverTheYearBoundary", 2, "Thursday, December 31, 2026", Day(2027, 1, 1, 0), true, 40, 3},
        GiftCase{"OverALeapDay", 1, "Thursday, February 29, 2024", Day(2024, 3, 1), true, 30, 2},
        GiftCase{"UnreadableDateCountsAsNever", 6, "31/12/2026", Day(2027, 1, 1), true, 20, 1},
        GiftCase{"NegativeCountStartsAgain", -4, "Monday, December 21, 2026", Day(2026, 12, 22), true, 20, 1},
        GiftCase{"ADateInTheFutureStartsAgain", 3, "Friday, January 1, 2027", Day(2026, 12, 22), true, 20, 1}),
    [](const auto& info) { return info.param.name; });

TEST(DailyGiftEngineTest, ADecisionHoldsUntilTheNextInitialisation) {
    MemoryPreferences preferences;
    FixedClock clock(Day(2026, 12, 22, 23));
    // Without a callback nobody is told of the coins, but GetGift still has to return the amount
    // and record the day.
    DailyGiftEngine gift(preferences, clock, nullptr);
    gift.regards = REGARDS;
    gift.InitDailyRegard();
    EXPECT_EQ(gift.GetGift(), 20);
    // 23:30 plus 3600 seconds is 00:30 on December 23. The flag stays false although a new day has
    // begun, because only InitDailyRegard looks at the date again.
    clock.AdvanceSeconds(3600);  // past midnight
    EXPECT_FALSE(gift.canUserGetGift);
    gift.InitDailyRegard();
    EXPECT_TRUE(gift.canUserGetGift);
    // One gift was collected, so the count is 1 and entry 1 of the table is 30.
    EXPECT_EQ(gift.GetRegard(), 30);
}

TEST(DailyGiftEngineTest, AnEmptyTablePaysNothingInsteadOfFailing) {
    MemoryPreferences preferences;
    FixedClock clock(Day(2026, 12, 22));
    DailyGiftEngine gift(preferences, clock, nullptr);
    // The table is left empty on purpose: there is no first or last entry to pick, and the amount
    // has to come out as 0.
    gift.InitDailyRegard();
    EXPECT_EQ(gift.GetRegard(), 0);
}

}  // namespace
