/*
 * Converts between calendar fields and a plain count of days or seconds, so date arithmetic is
 * integer work. DaysFromCivil and CivilFromDays are inverses; Parse and FixedClock::AdvanceSeconds
 * go through the count and back, one to check a date and the other to move it. No time zone enters
 * the counts: SystemClock supplies local fields and UtcStamp formats UTC.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the year's end and January and February
    // belong to the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306: 719468
    // days in all, and subtracting that makes it day 0.
    y -= m <= 2;
    // Division rounds toward zero; the shift makes negative years round down, so yoe stays within
    // 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out leap days so that dividing by 365 holds: day 1460 is the last of the fourth year,
    // and (1460 - 1) / 365 gives 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

int FloorDiv(int64_t a, int64_t b, int64_t& rem) {
    int64_t q = a / b;
    rem = a % b;
    // Before 1970 the remainder is negative: -1 second becomes day -1 and 86399 seconds, which is
    // 1969-12-31T23:59:59. b must be positive.
    if (rem < 0) {
        rem += b;
        --q;
    }
    return static_cast<int>(q);
}

}  // namespace

int64_t LocalDateTime::DaysSinceEpoch() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int64_t LocalDateTime::SecondsSinceEpoch() const {
    return DaysSinceEpoch() * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(int64_t seconds) {
    int64_t rem = 0;
    int64_t days = FloorDiv(seconds, 86400, rem);
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

std::string LocalDateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS, digits where digits belong.
    static constexpr std::string_view kShape = "0000-00-00T00:00:00";
    if (text.size() != kShape.size())
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i])
            return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    LocalDateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    // The day must exist in its month (no 2026-02-30).
    LocalDateTime back = FromSecondsSinceEpoch(t.SecondsSinceEpoch());
    // 2026-02-30 comes back as 2026-03-02, so the mismatch rejects it.
    if (back.month != t.month || back.day != t.day)
        return std::nullopt;
    return t;
}

LocalDateTime SystemClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void FixedClock::AdvanceSeconds(int64_t seconds) {
    now_ = LocalDateTime::FromSecondsSinceEpoch(now_.SecondsSinceEpoch() + seconds);
}

std::string UtcStamp(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[64];
    // strftime returns 0 when the result does not fit the buffer; the caller then gets an empty
    // string.
    if (std::strftime(buffer, sizeof buffer, format, &tm) == 0)
        return {};
    return buffer;
}
