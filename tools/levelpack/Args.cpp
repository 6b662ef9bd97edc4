/*
 * Sorts command-line words into option values, flags and positional words, and reads numbers and
 * set ranges from the stored text on request. ParseArgs makes one pass and checks only that
 * options are known and have a value. The form of a value is checked later, when Number or Sets
 * reads it. Input that breaks a rule raises UsageError.
 */
#include "Args.h"

#include <charconv>
#include <regex>

long long ParsedArgs::Number(std::string_view option, long long fallback, long long min) const {
    auto it = values.find(option);
    if (it == values.end())
        return fallback;
    long long value = 0;
    const std::string& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with a tail, such as "12x", which from_chars would read as 12.
    if (error != std::errc() || end != text.data() + text.size() || value < min)
        throw UsageError(std::string(option) + " needs a whole number of at least " + std::to_string(min) +
                         ", not \"" + text + "\"");
    return value;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::set<std::string_view>& valueOptions,
                     const std::set<std::string_view>& flagOptions) {
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Words such as "-" or "-5" lack the double dash and count as positional.
        if (optionsEnded || arg.size() < 2 || arg.rfind("--", 0) != 0) {
            parsed.positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (valueOptions.count(arg)) {
            if (i + 1 == args.size())
                throw UsageError(arg + " needs a value");
            // Takes the next word whatever it looks like, even "--json"; a repeated option keeps
            // its last value.
            parsed.values[arg] = args[++i];
        } else if (flagOptions.count(arg)) {
            parsed.flags.insert(arg);
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    return parsed;
}

SetRange ParsedArgs::Sets() const {
    auto it = values.find("--sets");
    if (it == values.end())
        return {};
    static const std::regex form("([0-9]{1,6})(?:-([0-9]{1,6}))?");
    std::smatch match;
    if (!std::regex_match(it->second, match, form))
        throw UsageError("--sets needs A-B or A, not \"" + it->second + "\"");
    // At most six digits keep stoi within int. "7" has no second group and gives 7 to 7.
    SetRange range{std::stoi(match[1].str()), std::stoi(match[match[2].matched ? 2 : 1].str())};
    if (range.last < range.first)
        throw UsageError("--sets " + it->second + " is an empty range");
    return range;
}
