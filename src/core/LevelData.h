#pragma once
// Progress of one level: per word (keyed by the word's index in the level) whether
// it is solved, which of its letters were opened by a hint, and whether the
// hint that hides wrong letters was used. A missing map is std::nullopt, as a
// null reference in the save file.

#include "core/BoolList.h"
#include "core/IntDictionary.h"

#include <optional>

struct LevelData {
    std::optional<IntDictionary<bool>> wordsStatus;
    std::optional<IntDictionary<std::optional<BoolList>>> openedLetters;
    std::optional<IntDictionary<bool>> hidedLetters;
    bool opened = false;

    bool operator==(const LevelData&) const = default;
};

// Every word solved. A level without word progress counts as finished, as it
// does for the next-level search and the levels list; IsLevelSolved
// (core/LevelRepair.h) asks for at least one solved word besides.
inline bool AllWordsSolved(const LevelData& level) {
    if (!level.wordsStatus)
        return true;
    for (const auto& entry : *level.wordsStatus)
        if (!entry.value)
            return false;
    return true;
}
