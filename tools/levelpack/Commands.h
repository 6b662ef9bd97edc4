#pragma once
// The commands of crossword-levelpack. Each takes the words after its name and
// writes to `out` (results) and `err` (refusals and problems); it returns the
// exit status: 0 done, 1 refused or failed, 2 a wrong command line.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using CommandArgs = std::vector<std::string>;
using CommandFunction = int (*)(const CommandArgs& args, std::ostream& out, std::ostream& err);

struct LevelpackCommand {
    std::string_view name;
    std::string_view usage;  // one line: arguments and options
    CommandFunction run;
};

// The whole tool: args are the words after the program name.
int RunLevelpack(const CommandArgs& args, std::ostream& out, std::ostream& err);
