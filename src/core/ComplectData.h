#pragma once
// Progress of one complect (set of 12 levels), keyed by level index 0 to 11.

#include "core/IntDictionary.h"
#include "core/LevelData.h"

#include <optional>

struct ComplectData {
    std::optional<IntDictionary<std::optional<LevelData>>> levelsData;
    bool opened = false;

    bool operator==(const ComplectData&) const = default;
};
