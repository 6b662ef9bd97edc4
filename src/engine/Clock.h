#pragma once
// The local date and time as the game sees it: SystemClock reads the machine's
// clock in its time zone, FixedClock returns a set time (the --now flag and tests)
// that only moves when told to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // Days since 1970-01-01 of the date (the time of day ignored).
    int64_t DaysSinceEpoch() const;
    // Seconds since 1970-01-01T00:00:00 of this local time, counted as if the
    // local zone had no offset (so differences are right within one zone).
    int64_t SecondsSinceEpoch() const;
    static LocalDateTime FromSecondsSinceEpoch(int64_t seconds);
    // "2026-12-22T10:00:00"
    std::string ToString() const;
    // Parses "YYYY-MM-DDTHH:MM:SS"; nullopt for anything else or an impossible date.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
};

class SystemClock : public Clock {
public:
    LocalDateTime Now() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(LocalDateTime now) : now_(now) {}
    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime now) { now_ = now; }
    void AdvanceSeconds(int64_t seconds);

private:
    LocalDateTime now_;
};

// The machine's clock in UTC, written with a strftime format: the stamp in the
// name of a damaged file kept aside ("%Y%m%dT%H%M%S" gives 20261222T100000).
std::string UtcStamp(const char* format);
