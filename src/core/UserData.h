#pragma once
// The player's progress in one language, the root of that language's save
// file. The members are declared in the order the save file records them.
//
// currComplect and currLevelOfComplect are the stored values behind the
// properties currentComplect / currentLevelOfComplect; their setters (which
// load the complect's archive and repair the level's progress) belong to the
// level catalogue and are added beside this record (in UserData.cpp or a file
// of their own). Code outside the catalogue and the save file should go
// through those properties rather than write the fields.

#include "core/ComplectData.h"
#include "core/IntDictionary.h"
#include "core/IntHashSet.h"

#include <cstdint>
#include <optional>

struct UserData {
    int32_t scores = 0;
    int32_t money = 0;
    bool avoidRate = false;
    bool avoidAudio = false;
    bool avoidAd = false;
    bool avoidDefaultLanguage = false;
    std::optional<IntDictionary<std::optional<ComplectData>>> complectsData;
    std::optional<IntHashSet> remoteContent;
    bool tutorial1Passed = false;
    bool tutorial2Passed = false;
    bool tutorial3Passed = false;
    int32_t currComplect = 0;
    int32_t currLevelOfComplect = 0;
    int32_t currentWord = 0;

    // Coins of a record made on a first start.
    static constexpr int32_t NEW_RECORD_MONEY = 150;

    bool operator==(const UserData&) const = default;
};
