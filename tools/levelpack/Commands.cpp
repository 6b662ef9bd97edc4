/*
 * Picks the command named by the first word from a table and runs it with the remaining words. The
 * same table feeds the usage text, so a command listed there is both callable and documented.
 * Exceptions from a command end here and become exit statuses.
 */
#include "Commands.h"

#include <iterator>

#include "Args.h"
#include "BuildCommand.h"
#include "CheckCommand.h"
#include "LayoutCommand.h"
#include "PicturesCommand.h"
#include "SheetCommand.h"

namespace {

// To add a command: write a NameCommand.h/.cpp pair with a Run function of the
// CommandFunction shape and add one line here.
const LevelpackCommand COMMANDS[] = {
    {"layout", "[--seed N] [--tries N] [--layouts N] [--search] [--json] [--batch FILE] WORD...", RunLayoutCommand},
    {"build", "SOURCES OUT [--seed N] [--tries N] [--layouts N] [--sets A-B] [--complete]", RunBuildCommand},
    {"check", "[--complete] ARCHIVE...", RunCheckCommand},
    {"pictures", "SOURCES [--icons ICONS.json] [--sets A-B]", RunPicturesCommand},
    {"sheet", "SET_SOURCE OUT.png [--font FILE.ttf]", RunSheetCommand},
};

void PrintUsage(std::ostream& err) {
    err << "usage:\n";
    for (const LevelpackCommand& command : COMMANDS)
        err << "  crossword-levelpack " << command.name << " " << command.usage << "\n";
}

}  // namespace

int RunLevelpack(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "help") {
        // Help that was asked for is a result and goes to out with status 0; an empty command line
        // is a mistake and goes to err with status 2.
        PrintUsage(args.empty() ? err : out);
        return args.empty() ? 2 : 0;
    }
    for (const LevelpackCommand& command : COMMANDS) {
        if (args[0] != command.name)
            continue;
        try {
            return command.run(CommandArgs(std::next(args.begin()), args.end()), out, err);
        } catch (const UsageError& e) {
            // A wrong command line repeats the usage of this one command; other exceptions are
            // failures of the work itself and return 1 without it.
            err << "crossword-levelpack " << command.name << ": " << e.what() << "\n"
                << "usage: crossword-levelpack " << command.name << " " << command.usage << "\n";
            return 2;
        } catch (const std::exception& e) {
            err << "crossword-levelpack " << command.name << ": " << e.what() << "\n";
            return 1;
        }
    }
    err << "crossword-levelpack: unknown command \"" << args[0] << "\"\n";
    PrintUsage(err);
    return 2;
}
