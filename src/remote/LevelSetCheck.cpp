/*
 * Checks an archive in stages, gathering problem lines in one list: its expansion first, then the
 * levels, then the entry names against the full set of expected ones. An archive error ends the
 * check and becomes the last line.
 */
#include "remote/LevelSetCheck.h"

#include <set>

#include "crossword/LevelArchiveCheck.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/services/AssetArchive.h"
#include "rules/Alphabet.h"

std::vector<std::string> CheckLevelSetArchive(const std::filesystem::path& path, int32_t set) {
    std::vector<std::string> problems;
    try {
        // An entry past the limit is refused when it is loaded, unread.
        AssetArchive archive(path, LEVEL_ENTRY_BYTES_MAX);
        // A failure here returns before any level is examined.
        if (!CheckArchiveExpansion(archive, problems))
            return problems;
        CheckArchiveLevels(archive, set, LEVELS_PER_SET, IsLetterOfAlphabet, problems);
        // One picture plus one grid per language for each level; any other name is reported.
        std::set<std::string> expected;
        for (int level = 0; level < LEVELS_PER_SET; ++level) {
            expected.insert(LevelPictureName(set, level));
            for (std::string_view language : LEVEL_LANGUAGES)
                expected.insert(LevelAssetName(set, level, language));
        }
        for (const std::string& entry : archive.EntryNames())
            if (!expected.count(entry))
                problems.push_back("unexpected entry " + entry);
    } catch (const AssetArchiveError& e) {
        problems.push_back(e.what());
    }
    return problems;
}
