#pragma once
// Reading the designers' level sources (docs/content-sources.md): one JSON file
// per set, setN.json, with every level's picture and, per language, its answers
// in order. Reading checks everything that can be checked without laying out a
// grid and reports each problem as one line naming the file, set, level and
// language.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "crossword/LevelArchiveCheck.h"

struct SourceAnswer {
    std::string written;  // as in the source file
    std::string word;     // upper-cased, spaces kept: what the level stores
    std::string board;    // upper-cased, spaces removed: what the generator lays out
    std::optional<std::vector<int32_t>> openedIndexes;
};

struct SourceLevel {
    std::filesystem::path picture;
    std::map<std::string, std::vector<SourceAnswer>> answers;  // by language code
};

struct SourceSet {
    int set = 0;
    std::filesystem::path file;
    std::vector<SourceLevel> levels;
};

// The set files of a folder by set number ("set0.json" ... ).
std::map<int, std::filesystem::path> FindSetFiles(const std::filesystem::path& folder);

// Reads and checks one set file. Problems go to `problems`; the result is empty
// when the file could not be read at all.
std::optional<SourceSet> ReadSourceSet(const std::filesystem::path& file, int setNumber,
                                       std::vector<std::string>& problems);

// The prefix of a problem line: "<file>: set 2, level 5, ru: ".
std::string Where(const std::filesystem::path& file, int set, int level = -1, const std::string& language = "");
