#include "remote/LevelSetCheck.h"

#include <set>

#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "crossword/Letters.h"
#include "engine/services/AssetArchive.h"
#include "rules/Alphabet.h"

namespace {

constexpr size_t ANSWER_LETTERS_MAX = 14;  // one letter button per letter

bool IsJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

void CheckGrid(const AssetArchive& archive, const std::string& asset, std::string_view language,
               std::vector<std::string>& problems) {
    try {
        const Grid grid = ReadGridAsset(archive.LoadText(asset), asset);
        if (!grid.level) {
            problems.push_back(asset + ": the grid has no level");
            return;
        }
        const auto& words = grid.level->words;
        for (size_t w = 0; w < words.size(); ++w) {
            const std::vector<std::string> letters = LettersOfAnswer(words[w].word);
            bool inAlphabet = true;
            for (const std::string& letter : letters)
                inAlphabet = inAlphabet && IsLetterOfAlphabet(letter, language);
            if (!inAlphabet)
                problems.push_back(asset + ": word " + std::to_string(w) + " has letters outside the alphabet");
            if (letters.size() > ANSWER_LETTERS_MAX)
                problems.push_back(asset + ": word " + std::to_string(w) + " has more than 14 letters");
        }
    } catch (const GridAssetError& e) {
        problems.push_back(e.what());
    }
}

}  // namespace

std::vector<std::string> CheckLevelSetArchive(const std::filesystem::path& path, int32_t set) {
    std::vector<std::string> problems;
    try {
        AssetArchive archive(path);
        std::set<std::string> expected;
        for (int level = 0; level < LEVELS_PER_SET; ++level) {
            const std::string picture = LevelPictureName(set, level);
            expected.insert(picture);
            if (!archive.HasEntry(picture))
                problems.push_back(picture + " is missing");
            else if (!IsJpeg(archive.LoadBytes(picture)))
                problems.push_back(picture + " is not a JPEG picture");
            for (std::string_view language : LEVEL_LANGUAGES) {
                const std::string asset = LevelAssetName(set, level, language);
                expected.insert(asset);
                if (!archive.HasEntry(asset))
                    problems.push_back(asset + " is missing");
                else
                    CheckGrid(archive, asset, language, problems);
            }
        }
        for (const std::string& entry : archive.EntryNames())
            if (!expected.count(entry))
                problems.push_back("unexpected entry " + entry);
    } catch (const AssetArchiveError& e) {
        problems.push_back(e.what());
    }
    return problems;
}
