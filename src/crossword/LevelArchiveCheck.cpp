/*
 * Gathers what is wrong with a level set as lines of text in the caller's vector.
 * CheckArchiveLevels walks the levels and their languages and sends each entry it finds to
 * CheckPicture or CheckGrid; a grid that can be read and has a level goes on to CheckWords. A
 * problem doesn't stop the walk, so one run can report many. The level checks return nothing: the
 * caller learns the outcome from whether the vector has grown.
 */
#include "crossword/LevelArchiveCheck.h"

#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "crossword/Letters.h"
#include "engine/services/AssetArchive.h"

namespace {

// The words of a sound grid keep to the letters the board can offer.
void CheckWords(const Grid& grid, std::string_view language, const AlphabetRule& isLetterOf,
                const std::string& where, std::vector<std::string>& problems) {
    // The level is optional and is read here without a test, so the caller must have made sure
    // that it is there.
    const auto& words = grid.level->words;
    for (size_t w = 0; w < words.size(); ++w) {
        // Counted as the board shows them, upper-cased and without spaces: "Straße" has 7 letters
        // here, since ß becomes SS.
        const std::vector<std::string> letters = LettersOfAnswer(words[w].word);
        for (const std::string& letter : letters)
            if (!isLetterOf(letter, language)) {
                problems.push_back(where + "word " + std::to_string(w) + " \"" + words[w].word +
                                   "\" has letters outside the " + std::string(language) + " alphabet");
                // One line per word is enough, however many of its letters are foreign. The length
                // is still checked, so a word can add two lines.
                break;
            }
        if (letters.size() > static_cast<size_t>(ANSWER_LETTERS_MAX))
            problems.push_back(where + "word " + std::to_string(w) + " has more than 14 letters");
    }
}

void CheckGrid(const AssetArchive& archive, const std::string& asset, std::string_view language,
               const AlphabetRule& isLetterOf, std::vector<std::string>& problems) {
    // An asset that can't be read becomes one problem line and the walk goes on to the next. Other
    // exceptions are not caught here and end the walk.
    try {
        const Grid grid = ReadGridAsset(archive.LoadText(asset), asset);
        if (!grid.level)
            problems.push_back(asset + ": the grid has no level");
        else
            CheckWords(grid, language, isLetterOf, asset + ": ", problems);
    } catch (const GridAssetError& e) {
        problems.push_back(e.what());
    }
}

// A picture is decoded whole into memory: its header's size must be one the game can hold.
void CheckPicture(const AssetArchive& archive, const std::string& picture, std::vector<std::string>& problems) {
    const std::vector<uint8_t> bytes = archive.LoadBytes(picture);
    if (!IsJpegPicture(bytes)) {
        problems.push_back(picture + " is not a JPEG picture");
        // Bytes that don't start as a JPEG get this one line, not a second one about their size.
        return;
    }
    const auto size = JpegPictureSize(bytes);
    // Each side is held to the limit by itself, so a long, low picture fails too; a side of
    // exactly PICTURE_SIDE_MAX passes.
    if (!size)
        problems.push_back(picture + " is a JPEG picture without a readable size");
    else if (size->width > PICTURE_SIDE_MAX || size->height > PICTURE_SIDE_MAX)
        problems.push_back(picture + " is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                           " pixels, more than " + std::to_string(PICTURE_SIDE_MAX) + " a side");
}

}  // namespace

bool IsJpegPicture(const std::vector<uint8_t>& bytes) {
    // The length is tested first, so an empty or cut-off entry gives false and is not read past
    // its end. FF D8 is JPEG's start-of-image marker, and the next FF opens the marker after it.
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool CheckArchiveExpansion(const AssetArchive& archive, std::vector<std::string>& problems) {
    const uint64_t total = archive.UncompressedSize();
    if (total > LEVEL_SET_BYTES_MAX) {
        problems.push_back("the archive expands to " + std::to_string(total) + " bytes, more than a level set's " +
                           std::to_string(LEVEL_SET_BYTES_MAX));
        return false;
    }
    return true;
}

void CheckArchiveLevels(const AssetArchive& archive, int set, int levels, const AlphabetRule& isLetterOf,
                        std::vector<std::string>& problems) {
    for (int level = 0; level < levels; ++level) {
        const std::string picture = LevelPictureName(set, level);
        if (!archive.HasEntry(picture))
            problems.push_back(picture + " is missing");
        else
            CheckPicture(archive, picture, problems);
        for (std::string_view language : LEVEL_LANGUAGES) {
            // For set 3, level 0 and "en" this is "assets/content/3/0/en.asset". With 12 levels,
            // 60 grids are looked up beside the 12 pictures.
            const std::string asset = LevelAssetName(set, level, language);
            if (!archive.HasEntry(asset))
                problems.push_back(asset + " is missing");
            else
                CheckGrid(archive, asset, language, isLetterOf, problems);
        }
    }
}
