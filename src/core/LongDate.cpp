/*
 * Turns a date into English long date text and back, using its own name tables instead of the
 * machine's locale. Parsing moves a Reader once from left to right through weekday, month, day and
 * year, and gives up at the first part that does not fit. The assembled date is then checked
 * against the calendar, with the same weekday calculation that formatting uses.
 */
#include "core/LongDate.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace {

constexpr std::array<std::string_view, 7> WEEKDAYS = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> MONTHS = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};

// 0 for Sunday. 1970-01-01 was a Thursday.
int WeekdayOf(const LocalDateTime& date) {
    const int64_t days = date.DaysSinceEpoch();
    // The remainder is negative for days before 1970, so 7 is added before the final modulo. Day 0
    // gives 11 % 7 = 4, Thursday; day -1 gives 10 % 7 = 3, Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A small cursor over the text.
struct Reader {
    std::string_view text;
    size_t pos = 0;

    void SkipSpaces() {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    // Gives an empty view when no letter follows the spaces; no table name has length 0, so the
    // name lookup then returns -1.
    std::string_view Word() {
        SkipSpaces();
        size_t start = pos;
        while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos])))
            ++pos;
        return text.substr(start, pos - start);
    }
    // Up to maxDigits decimal digits; -1 when there are none or too many.
    int Number(size_t minDigits, size_t maxDigits) {
        SkipSpaces();
        size_t start = pos;
        int value = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            // Stopping at the first digit too many also keeps value from overflowing on a long run
            // of digits.
            if (pos - start > maxDigits)
                return -1;
        }
        return pos - start < minDigits ? -1 : value;
    }
    bool Comma() {
        SkipSpaces();
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        SkipSpaces();
        return pos == text.size();
    }
};

template <size_t N>
int IndexOfName(const std::array<std::string_view, N>& names, std::string_view word) {
    for (size_t i = 0; i < N; ++i)
        if (SameLetters(names[i], word))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

std::string FormatLongDate(const LocalDateTime& when) {
    std::string year = std::to_string(when.year);
    // Pads to the four digits that ParseLongDate demands: year 987 is written as "0987".
    while (year.size() < 4)
        year.insert(year.begin(), '0');
    // The month counts from 1 and the table from 0, so when.month must lie in 1..12.
    return std::string(WEEKDAYS[WeekdayOf(when)]) + ", " + std::string(MONTHS[when.month - 1]) + " " +
           std::to_string(when.day) + ", " + year;
}

std::optional<LocalDateTime> ParseLongDate(std::string_view text) {
    Reader r{text};
    const int weekday = IndexOfName(WEEKDAYS, r.Word());
    if (weekday < 0 || !r.Comma())
        return std::nullopt;
    const int month = IndexOfName(MONTHS, r.Word());
    if (month < 0)
        return std::nullopt;
    const int day = r.Number(1, 2);
    if (day < 1 || !r.Comma())
        return std::nullopt;
    const int year = r.Number(4, 4);
    if (year < 1 || !r.AtEnd())
        return std::nullopt;

    LocalDateTime date;
    date.year = year;
    date.month = month + 1;
    date.day = day;
    // An impossible day (February 30) does not survive the trip through the day count.
    const LocalDateTime normal = LocalDateTime::FromSecondsSinceEpoch(date.SecondsSinceEpoch());
    // The weekday must agree as well: "Friday, January 1, 1970" is refused, because the text names
    // 5 and the date gives 4.
    if (!(normal == date) || WeekdayOf(date) != weekday)
        return std::nullopt;
    return date;
}
