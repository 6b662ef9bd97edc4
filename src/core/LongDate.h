#pragma once
// The long date text of the en-US culture, "dddd, MMMM d, yyyy"
// ("Thursday, December 31, 2026"), written and read the same on every machine,
// whatever its own locale. The daily gift keeps the day of the last gift in it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"

// The date of `when` as the long date text; the time of day is not written.
std::string FormatLongDate(const LocalDateTime& when);

// Reads a long date text back as midnight of that date. Names of weekdays and
// months are matched without regard to letter case and the spaces around the
// parts may vary, but the weekday must be the real weekday of the date and the
// date must exist; anything else gives nullopt.
std::optional<LocalDateTime> ParseLongDate(std::string_view text);
