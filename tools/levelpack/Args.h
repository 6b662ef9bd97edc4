#pragma once
// Command-line parsing shared by the commands: options with a value
// ("--seed 5"), flags ("--json"), and the rest in order. "--" ends the options.

#include <climits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A command line that does not follow the usage; the tool exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The set numbers a command works on, both ends included.
struct SetRange {
    int first = 0, last = INT_MAX;
};

struct ParsedArgs {
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;
    std::vector<std::string> positional;

    bool Has(std::string_view option) const { return values.count(option) || flags.count(option); }
    // The option's value as a whole number from `min` up, or `fallback` when absent.
    long long Number(std::string_view option, long long fallback, long long min = 0) const;
    // The "--sets A-B" or "--sets A" option; every set when absent.
    SetRange Sets() const;
};

ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::set<std::string_view>& valueOptions,
                     const std::set<std::string_view>& flagOptions);
