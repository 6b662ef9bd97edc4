#pragma once
// The properties `currentComplect` and `currentLevelOfComplect` of UserData.
// Reading gives the stored fields; setting does the level catalogue's work:
// making a set current finds and loads its level-set archive (shipped sets in
// the streaming-assets folder, downloaded ones in the persistent data folder)
// and moves to its level 0; making a level current reads its words into
// the hub's `gameState->currentLevel` and creates or repairs its progress entry,
// then saves. docs/core.md says what happens when an archive or a level is
// missing: the game never makes an unplayable level current.

#include <cstdint>

#include "core/UserData.h"

class GameHub;

// Highest set number that ships inside the application.
inline constexpr int32_t LAST_SHIPPED_COMPLECT = 14;

inline int32_t CurrentComplect(const UserData& userData) { return userData.currComplect; }
inline int32_t CurrentLevelOfComplect(const UserData& userData) { return userData.currLevelOfComplect; }

// Both work on the hub's progress record, which must be loaded.

// Makes set `complect` current. True when its archive is loaded and its level 0
// (or, when it already was the loaded set, its current level) is current. When
// its archive cannot be loaded the previous set stays current (or, when there
// is none that loads, set 0), and false is returned.
bool SetCurrentComplect(GameHub& hub, int32_t complect);

// Makes level `level` of the current set current. When no archive is loaded or
// the level's asset is missing or damaged, nothing changes and false is returned.
bool SetCurrentLevelOfComplect(GameHub& hub, int32_t level);
