#pragma once
// Where things live in a level-set archive (docs/level-archive.md): the archive
// of set N is the file "levels" + N; inside, level L of set N has one grid asset
// per language and one picture. Numbers are decimal without leading zeros.

#include <array>
#include <string>
#include <string_view>

inline constexpr int LEVELS_PER_SET = 12;
inline constexpr std::string_view LEVEL_CONTENT_PATH = "assets/content/";
// The five language codes, in the order their assets stand in an archive.
inline constexpr std::array<std::string_view, 5> LEVEL_LANGUAGES = {"en", "ru", "de", "es", "ua"};

inline std::string LevelArchiveFileName(int set) { return "levels" + std::to_string(set); }

inline std::string LevelAssetName(int set, int level, std::string_view language) {
    return std::string(LEVEL_CONTENT_PATH) + std::to_string(set) + "/" + std::to_string(level) + "/" +
           std::string(language) + ".asset";
}

inline std::string LevelPictureName(int set, int level) {
    return std::string(LEVEL_CONTENT_PATH) + std::to_string(set) + "/" + std::to_string(level) + "/pic.jpg";
}
