#include "CheckCommand.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "Args.h"
#include "LevelSource.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "crossword/Letters.h"
#include "engine/services/AssetArchive.h"
#include "rules/Alphabet.h"

namespace fs = std::filesystem;

namespace {

// The words of a checked grid keep to the letters the board can offer.
void CheckWords(const Grid& grid, const std::string& language, const std::string& where,
                std::vector<std::string>& problems) {
    const auto& words = grid.level->words;
    for (size_t w = 0; w < words.size(); ++w) {
        const std::vector<std::string> letters = LettersOfAnswer(words[w].word);
        for (const std::string& letter : letters)
            if (!IsLetterOfAlphabet(letter, language)) {
                problems.push_back(where + "word " + std::to_string(w) + " \"" + words[w].word +
                                   "\" has letters outside the " + language + " alphabet");
                break;
            }
        if (letters.size() > static_cast<size_t>(ANSWER_LETTERS_MAX))
            problems.push_back(where + "word " + std::to_string(w) + " has more than 14 letters");
    }
}

// Checks one archive; returns the number of levels when it is sound.
int CheckArchive(const fs::path& path, bool complete, std::vector<std::string>& problems) {
    const std::string where = path.string() + ": ";
    const size_t before = problems.size();
    static const std::regex fileName("levels(0|[1-9][0-9]*)");
    std::smatch match;
    const std::string name = path.filename().string();
    if (!std::regex_match(name, match, fileName)) {
        problems.push_back(where + "the file name is not levels followed by the set number");
        return 0;
    }
    const int set = std::stoi(match[1].str());
    try {
        AssetArchive archive(path);
        static const std::regex entryName("assets/content/(0|[1-9][0-9]*)/(0|[1-9][0-9]*)/(en|ru|de|es|ua)\\.asset|"
                                          "assets/content/(0|[1-9][0-9]*)/(0|[1-9][0-9]*)/pic\\.jpg");
        int levels = 0;
        for (const std::string& entry : archive.EntryNames()) {
            std::smatch m;
            if (!std::regex_match(entry, m, entryName)) {
                problems.push_back(where + "unexpected entry " + entry);
                continue;
            }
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
        for (int level = 0; level < levels; ++level) {
            const std::string picture = LevelPictureName(set, level);
            if (!archive.HasEntry(picture)) {
                problems.push_back(where + picture + " is missing");
            } else {
                const std::vector<uint8_t> bytes = archive.LoadBytes(picture);
                if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
                    problems.push_back(where + picture + " is not a JPEG picture");
            }
            for (std::string_view code : LEVEL_LANGUAGES) {
                const std::string language(code);
                const std::string asset = LevelAssetName(set, level, language);
                if (!archive.HasEntry(asset)) {
                    problems.push_back(where + asset + " is missing");
                    continue;
                }
                try {
                    Grid grid = ReadGridAsset(archive.LoadText(asset), asset);
                    if (!grid.level)
                        problems.push_back(where + asset + ": the grid has no level");
                    else
                        CheckWords(grid, language, where + asset + ": ", problems);
                } catch (const GridAssetError& e) {
                    problems.push_back(where + e.what());
                }
            }
        }
        return problems.size() == before ? levels : 0;
    } catch (const AssetArchiveError& e) {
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
            err << problem << "\n";
        if (problems.empty())
            out << path << ": " << levels << " levels, " << levels * static_cast<int>(LEVEL_LANGUAGES.size())
                << " grids: sound\n";
        allSound = allSound && problems.empty();
    }
    return allSound ? 0 : 1;
}
