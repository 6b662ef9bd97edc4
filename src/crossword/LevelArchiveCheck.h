#pragma once
// The checks a level-set archive's levels must pass to be played, shared by the
// game (a downloaded set, remote/LevelSetCheck.h) and the archive tool
// (`crossword-levelpack check`): each level has its picture, a JPEG, and the
// grid asset of every language, each one sound (crossword/GridAsset.h), with
// its level, and with words of at most 14 letters, all of the language's
// alphabet. Which entries an archive may hold besides is left to the callers.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AssetArchive;

// Whether `letter` (one code point, upper case) is in the alphabet of
// `language`. The alphabets belong to the game's rules, which this layer
// does not see, so the caller passes them in.
using AlphabetRule = std::function<bool(std::string_view letter, std::string_view language)>;

inline constexpr int ANSWER_LETTERS_MAX = 14;  // one letter button per letter

// Whether the bytes start as a JPEG file does.
bool IsJpegPicture(const std::vector<uint8_t>& bytes);

// Checks levels 0 to `levels` - 1 of set `set` in `archive`, adding one line
// per problem to `problems` (each starting with the entry's name).
void CheckArchiveLevels(const AssetArchive& archive, int set, int levels, const AlphabetRule& isLetterOf,
                        std::vector<std::string>& problems);
