#include "core/DailyGiftEngine.h"

#include <utility>

#include "core/LongDate.h"
#include "engine/Log.h"
#include "engine/services/Preferences.h"

DailyGiftEngine::DailyGiftEngine(IPreferences& preferences, const Clock& clock, AddMoney addMoney)
    : preferences_(preferences), clock_(clock), addMoney_(std::move(addMoney)) {}

void DailyGiftEngine::Load() {
    daysCount = preferences_.GetInt(DAYS_COUNT_KEY, 0);
    if (daysCount < 0) {
        // A damaged count would index before the table; the run starts again.
        Log::Error("Daily gift: stored days count " + std::to_string(daysCount) + " is negative, counted as 0");
        daysCount = 0;
    }
    lastGiftDateTime_ = NEVER;
    if (!preferences_.HasKey(LAST_GIFT_DATE_TIME_KEY))
        return;
    const std::string text = preferences_.GetString(LAST_GIFT_DATE_TIME_KEY, "");
    if (auto date = ParseLongDate(text)) {
        lastGiftDateTime_ = *date;
    } else {
        // Counted as never collected: the decision below starts a new run.
        Log::Error("Daily gift: last gift date \"" + text + "\" cannot be read, counted as never collected");
    }
}

void DailyGiftEngine::Save() {
    preferences_.SetInt(DAYS_COUNT_KEY, daysCount);
    preferences_.SetString(LAST_GIFT_DATE_TIME_KEY, FormatLongDate(lastGiftDateTime_));
}

void DailyGiftEngine::InitDailyRegard() {
    Load();
    const int64_t today = clock_.Now().DaysSinceEpoch();
    const int64_t last = lastGiftDateTime_.DaysSinceEpoch();
    if (last == today - 1) {
        canUserGetGift = true;  // the run goes on
    } else if (last == today) {
        canUserGetGift = false;  // today's gift is collected
    } else {
        daysCount = 0;  // an older date, a later one, or never: a new run
        canUserGetGift = true;
    }
}

int32_t DailyGiftEngine::GetRegard() const {
    if (regards.empty())
        return 0;
    if (daysCount >= 0 && static_cast<size_t>(daysCount) < regards.size())
        return regards[static_cast<size_t>(daysCount)];
    return regards.back();
}

int32_t DailyGiftEngine::GetGift() {
    if (!canUserGetGift)
        return 0;
    const int32_t amount = GetRegard();
    if (addMoney_)
        addMoney_(amount);
    ++daysCount;
    lastGiftDateTime_ = clock_.Now();
    canUserGetGift = false;
    Save();
    return amount;
}
