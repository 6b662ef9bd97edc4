#pragma once
// The checks a level-set archive's levels must pass to be played, shared by the
// game (a downloaded set, remote/LevelSetCheck.h) and the archive tool
// (`crossword-levelpack check`): each level has its picture, a JPEG, and the
// grid asset of every language, each one sound (the picture's header gives a
// size of at most PICTURE_SIDE_MAX a side, as the game can hold in memory) (crossword/GridAsset.h), with
// its level, and with words of at most 14 letters, all of the language's
// alphabet. Which entries an archive may hold besides is left to the callers.

#include <cstdint>
#include <functional>

#include "engine/services/JpegSize.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AssetArchive;

// Whether `letter` (one code point, upper case) is in the alphabet of
// `language`. The alphabets belong to the game's rules, which this layer
// does not see, so the caller passes them in.
using AlphabetRule = std::function<bool(std::string_view letter, std::string_view language)>;

inline constexpr int ANSWER_LETTERS_MAX = 14;  // one letter button per letter

// A whole set takes well under 1 MB: a picture of about 40 KB and grids of a
// few KB per level. An entry or an archive that expands past these is refused
// before anything in it is read, as a zip bomb would be.
inline constexpr uint64_t LEVEL_ENTRY_BYTES_MAX = 4u << 20;
inline constexpr uint64_t LEVEL_SET_BYTES_MAX = 24u << 20;  // a level picture is about 1024 wide

// Whether the bytes start as a JPEG file does.
bool IsJpegPicture(const std::vector<uint8_t>& bytes);



// Whether the archive's entries, one by one and all together, stay within the
// limits above; adds one line per problem otherwise.
bool CheckArchiveExpansion(const AssetArchive& archive, std::vector<std::string>& problems);

// Checks levels 0 to `levels` - 1 of set `set` in `archive`, adding one line
// per problem to `problems` (each starting with the entry's name).
void CheckArchiveLevels(const AssetArchive& archive, int set, int levels, const AlphabetRule& isLetterOf,
                        std::vector<std::string>& problems);
