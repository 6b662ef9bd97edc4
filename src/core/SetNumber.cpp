/*
 * Turns text into a set number, refusing spellings that Text() would not write.
 */
#include "core/SetNumber.h"

#include <charconv>
#include <limits>

std::optional<SetNumber> SetNumber::Parse(std::string_view text) {
    // 2147483647 has ten digits, so what passes fits int64_t before the range check; a lone "0"
    // passes.
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return SetNumber(static_cast<int32_t>(value));
}
