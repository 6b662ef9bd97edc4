#pragma once
// The number of a level set: 0 to 14 ship with the game, the higher ones come
// from the bucket. It travels as this value from the bucket's listing through
// the levels screen to the progress record; only the listing reads it from
// text and only file names and log lines write it as text.

#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

class SetNumber {
public:
    constexpr explicit SetNumber(int32_t number) : number_(number) {}

    // The number in canonical decimal (digits only, no leading zero, within
    // 32 bits), or nullopt for anything else ("015", "+15", "", "15 ").
    static std::optional<SetNumber> Parse(std::string_view text);

    constexpr int32_t Number() const { return number_; }
    // Decimal, as in the archive's file name "levels" + Text().
    std::string Text() const { return std::to_string(number_); }

    friend constexpr auto operator<=>(SetNumber, SetNumber) = default;
    friend std::ostream& operator<<(std::ostream& out, SetNumber set) { return out << set.number_; }

private:
    int32_t number_;
};
