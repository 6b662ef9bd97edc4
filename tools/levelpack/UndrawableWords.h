#pragma once
// Words no picture shows as one thing a player can point at: colours, weather
// and times of day or year. An answer made of such a word is refused unless the
// level records why its picture shows exactly that (a rain cloud drawn large in
// the weather set is rain). The lists hold upper-case words; Russian and
// Ukrainian colour adjectives are matched in every gender and number.

#include <optional>
#include <string>
#include <string_view>

// What kind of word `part` (one upper-case word of an answer) is in `language`:
// "a colour", "a weather word", "a time of day or year", or nothing when a
// picture can show it.
std::optional<std::string> UndrawableKind(std::string_view part, std::string_view language);
