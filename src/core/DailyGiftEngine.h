#pragma once
// The daily gift: once per calendar day the player may collect coins; collecting
// on consecutive days climbs the `regards` table, a missed day starts it again.
// The streak lives in the stored preferences ("DaysCount", "LastGiftDateTime"),
// shared by every language. Local time comes from a Clock, so tests and the
// --now flag decide what "today" is.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"

class IPreferences;

class DailyGiftEngine {
public:
    static constexpr const char* DAYS_COUNT_KEY = "DaysCount";
    static constexpr const char* LAST_GIFT_DATE_TIME_KEY = "LastGiftDateTime";

    // Pays coins into the progress record (and saves it).
    using AddMoney = std::function<void(int32_t)>;

    DailyGiftEngine(IPreferences& preferences, const Clock& clock, AddMoney addMoney);

    // Gifts collected in the current unbroken run; the index of the next gift.
    int32_t daysCount = 0;
    // A gift is due now.
    bool canUserGetGift = false;
    // Coins for day 1, 2, ...; the last entry repeats for every later day.
    std::vector<int32_t> regards;

    // Reads the streak and decides whether a gift is due today.
    void InitDailyRegard();
    // The next gift's size; changes nothing. 0 when the table is empty.
    int32_t GetRegard() const;
    // Collects the due gift and returns its size; 0 when none is due.
    int32_t GetGift();

    // When the last gift was collected; year 1, January 1 when never.
    const LocalDateTime& LastGiftDateTime() const { return lastGiftDateTime_; }

private:
    void Load();
    void Save();

    IPreferences& preferences_;
    const Clock& clock_;
    AddMoney addMoney_;
    LocalDateTime lastGiftDateTime_ = NEVER;

    static constexpr LocalDateTime NEVER{1, 1, 1, 0, 0, 0};
};
