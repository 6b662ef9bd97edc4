/*
 * Judges finished archives from the outside in: file name, expanded size, entry names, then the
 * content of the levels. The first two stop the check of an archive when they fail, because the
 * later steps depend on them; wrong entry names are collected and the check goes on. CheckArchive
 * gathers the problems of one archive in the list it is given, and RunCheckCommand prints them and
 * combines the results into one exit status.
 */
#include "CheckCommand.h"

#include <filesystem>
#include <map>
#include <regex>

#include "Args.h"
#include "LevelSource.h"
#include "crossword/LevelArchiveCheck.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Log.h"
#include "engine/services/AssetArchive.h"
#include "rules/Alphabet.h"

namespace fs = std::filesystem;

namespace {

// Checks one archive; returns the number of levels when it is sound.
int CheckArchive(const fs::path& path, bool complete, std::vector<std::string>& problems) {
    const std::string where = path.string() + ": ";
    const size_t before = problems.size();
    // The whole name must match and the number has no leading zero: levels7 passes, levels07 and
    // levels7.zip do not.
    static const std::regex fileName("levels(0|[1-9][0-9]*)");
    std::smatch match;
    const std::string name = path.filename().string();
    if (!std::regex_match(name, match, fileName)) {
        problems.push_back(where + "the file name is not levels followed by the set number");
        return 0;
    }
    const int set = std::stoi(match[1].str());
    try {
        // The game's limits on what a level set may expand to hold here too.
        AssetArchive archive(path, LEVEL_ENTRY_BYTES_MAX);
        std::vector<std::string> sizeProblems;
        // This comes before the entries are examined, so an archive over the limits is turned away
        // without its levels being checked.
        if (!CheckArchiveExpansion(archive, sizeProblems)) {
            for (const std::string& problem : sizeProblems)
                problems.push_back(where + problem);
            return 0;
        }
        // Numbers of at most nine digits, so they always fit an int.
        static const std::regex entryName("assets/content/(0|[1-9][0-9]{0,8})/(0|[1-9][0-9]{0,8})/(en|ru|de|es|ua)\\.asset|"
                                          "assets/content/(0|[1-9][0-9]{0,8})/(0|[1-9][0-9]{0,8})/pic\\.jpg");
        // The highest level index plus one, not a count: entries for levels 0 and 4 alone give 5,
        // so the level check also covers the gap at 1 to 3.
        int levels = 0;
        for (const std::string& entry : archive.EntryNames()) {
            std::smatch m;
            // A name far longer than any entry's is not matched at all (the matcher recurses per character).
            if (entry.size() > 64 || !std::regex_match(entry, m, entryName)) {
                problems.push_back(where + "unexpected entry " + entry);
                continue;
            }
            // Groups 1 and 2 belong to the asset alternative, 4 and 5 to the picture one. For
            // assets/content/3/7/pic.jpg the first two are unmatched, so set 3 and level 7 come
            // from groups 4 and 5.
            const int entrySet = std::stoi(m[m[1].matched ? 1 : 4].str());
            const int level = std::stoi(m[m[2].matched ? 2 : 5].str());
            if (entrySet != set || level >= LEVELS_PER_SET)
                problems.push_back(where + "entry " + entry + " does not belong to set " + std::to_string(set));
            else
                levels = std::max(levels, level + 1);
        }
        if (levels == 0)
            problems.push_back(where + "holds no level");
        if (complete && levels != LEVELS_PER_SET)
            problems.push_back(where + "holds " + std::to_string(levels) + " levels, not 12");
        std::vector<std::string> levelProblems;
        CheckArchiveLevels(archive, set, levels, IsLetterOfAlphabet, levelProblems);
        for (const std::string& problem : levelProblems)
            problems.push_back(where + problem);
        return problems.size() == before ? levels : 0;
    } catch (const AssetArchiveError& e) {
        // An archive that cannot be read becomes a problem of that archive, so the remaining ones
        // are still checked.
        problems.push_back(where + e.what());
        return 0;
    }
}

}  // namespace

int RunCheckCommand(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const ParsedArgs parsed = ParseArgs(args, {}, {"--complete"});
    if (parsed.positional.empty())
        throw UsageError("no archive given");
    bool allSound = true;
    for (const std::string& path : parsed.positional) {
        std::vector<std::string> problems;
        const int levels = CheckArchive(path, parsed.Has("--complete"), problems);
        for (const std::string& problem : problems)
            err << Log::Escaped(problem) << "\n";  // entry names come from the archive
        if (problems.empty())
            out << path << ": " << levels << " levels, " << levels * static_cast<int>(LEVEL_LANGUAGES.size())
                << " grids: sound\n";
        allSound = allSound && problems.empty();
    }
    // One unsound archive is enough for status 1, but only after all the paths given have been
    // checked.
    return allSound ? 0 : 1;
}
