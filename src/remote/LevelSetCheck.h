#pragma once
// Whether a downloaded file is a whole level-set archive of one set, checked
// as the game will read it: the zip opens; it holds, for each of the 12
// levels, the picture (a JPEG) and the grid asset of every language, each one
// sound (crossword/GridAsset.h) and agreeing with its words, whose letters
// are the language's and at most 14; and nothing else. These are the rules of
// `crossword-levelpack check --complete`.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Every problem found, one line each; empty when the archive is sound.
std::vector<std::string> CheckLevelSetArchive(const std::filesystem::path& path, int32_t set);
