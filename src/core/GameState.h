#pragma once
// Run-time state shared by the screens and never saved: the archive of the
// current set, the current level's words, and the flags that advert callbacks
// set for the screens to act on in their per-frame steps.

#include <cstdint>
#include <memory>

#include "crossword/Level.h"
#include "engine/services/AssetArchive.h"

struct GameState {
    // The archive of the current set, or empty; at most one is loaded at a time.
    std::unique_ptr<AssetArchive> currentLevelAssets;
    // The current level's words, set when a level becomes current.
    Level currentLevel;
    // Layout attempts of the crossword generator.
    int32_t tryBuildCount = 0;

    bool rewardVideoRewarded = false;
    bool rewardVideoRewardedDaily = false;
    bool rewardVideoRewardedWin = false;
    int32_t rewardedAmount = 0;
};
