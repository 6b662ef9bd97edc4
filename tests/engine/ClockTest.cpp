// The local clock: parsing --now, refusing impossible dates, and day arithmetic
// across month and year ends.

#include <gtest/gtest.h>

#include "engine/Clock.h"

namespace {

TEST(Clock, ParsesOnlyRealLocalTimes) {
    auto t = LocalDateTime::Parse("2026-12-22T10:00:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (LocalDateTime{2026, 12, 22, 10, 0, 0}));
    EXPECT_EQ(t->ToString(), "2026-12-22T10:00:00");
    EXPECT_TRUE(LocalDateTime::Parse("2024-02-29T23:59:59"));
    // Each string breaks one rule: 2026 is no leap year, hour 24 and minute 60 are out of range,
    // April has 30 days, and the shape must match exactly, so a missing T, missing seconds, a
    // letter or a sign is refused.
    for (const char* bad : {"2026-02-29T10:00:00", "2026-13-01T00:00:00", "2026-12-22T24:00:00",
                            "2026-12-22 10:00:00", "2026-12-22T10:00", "2026-12-2aT10:00:00",
                            "+026-12-22T10:00:00", "", "2026-04-31T00:00:00", "2026-12-22T10:60:00"})
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
}

TEST(Clock, DaysAndSecondsCountAcrossMonthAndYearEnds) {
    LocalDateTime a{2026, 12, 31, 23, 30, 0};
    LocalDateTime b{2027, 1, 1, 0, 15, 0};
    EXPECT_EQ(b.DaysSinceEpoch() - a.DaysSinceEpoch(), 1);
    EXPECT_EQ(b.SecondsSinceEpoch() - a.SecondsSinceEpoch(), 45 * 60);
    EXPECT_EQ((LocalDateTime{1970, 1, 1, 0, 0, 0}).SecondsSinceEpoch(), 0);
    // Times before 1970 round down into the previous day instead of towards zero.
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(-1), (LocalDateTime{1969, 12, 31, 23, 59, 59}));
    FixedClock clock(a);
    // Sixty days: 31 reach 31 January, 28 more reach 28 February, and the last one gives 1 March.
    clock.AdvanceSeconds(24 * 3600 * 60);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2027, 3, 1, 23, 30, 0}));
}

}  // namespace
