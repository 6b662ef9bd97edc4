/*
 * Makes a level set or a level current, keeping the progress record and the loaded assets in step.
 * SetCurrentComplect unloads the old archive and calls EnterComplect, which opens the new one
 * through OpenArchive and goes to level 0 through SetCurrentLevelOfComplect. If that fails, it
 * goes back to the previous set or on to set 0. SetCurrentLevelOfComplect works on whatever set
 * and archive are current, so both must be in place before it is called.
 */
#include "core/UserDataProperties.h"

#include <filesystem>
#include <memory>
#include <string>

#include "core/GameHub.h"
#include "core/LevelRepair.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Log.h"

namespace {

std::string SetName(int32_t complect) { return "level set " + std::to_string(complect); }

// The archive of a set, or nullptr with the reason in `why`. Shipped sets lie
// in the streaming-assets folder, downloaded ones in the persistent data
// folder; a set reported downloaded by the remote content client is recorded.
std::unique_ptr<AssetArchive> OpenArchive(GameHub& hub, int32_t complect, std::string& why) {
    UserData& userData = *hub.userData;
    // An exception while opening an archive becomes the text in `why`, so callers have only a null
    // pointer to check.
    try {
        if (complect >= 0 && complect <= LAST_SHIPPED_COMPLECT)
            return std::make_unique<AssetArchive>(std::filesystem::path(hub.platform.streamingAssetsPath) /
                                                  LevelArchiveFileName(complect));
        const std::string downloaded = hub.platform.persistentDataPath + "/levels" + std::to_string(complect);
        // The record is asked before the hook. A set known only to the hook is added to the
        // record, so the next call finds it here; set 15 is opened as "levels15" in the persistent
        // data folder.
        if (userData.remoteContent && userData.remoteContent->Contains(complect))
            return std::make_unique<AssetArchive>(downloaded);
        if (hub.hooks.isComplectDownloaded && hub.hooks.isComplectDownloaded(std::to_string(complect))) {
            if (!userData.remoteContent)
                userData.remoteContent.emplace();
            userData.remoteContent->Add(complect);
            return std::make_unique<AssetArchive>(downloaded);
        }
        why = "it is neither shipped nor downloaded";
    } catch (const std::exception& e) {
        why = e.what();
    }
    return nullptr;
}

// Fills in whichever layer is absent: the dictionary, the set's entry, an entry without a value,
// or its levels dictionary. Only a fresh entry is marked opened; an existing one keeps its flag.
// The reference points into the record, so the caller's changes are saved with it.
ComplectData& EnsureComplect(UserData& userData, int32_t complect) {
    if (!userData.complectsData)
        userData.complectsData.emplace();
    std::optional<ComplectData>* entry = userData.complectsData->Find(complect);
    if (!entry || !entry->has_value()) {
        ComplectData fresh;
        fresh.opened = true;
        fresh.levelsData.emplace();
        entry = &userData.complectsData->Set(complect, std::move(fresh));
    }
    if (!(*entry)->levelsData)
        (*entry)->levelsData.emplace();
    return **entry;
}

// Loads and makes current: true when the archive is loaded and level 0 made current.
bool EnterComplect(GameHub& hub, int32_t complect, std::string& why) {
    UserData& userData = *hub.userData;
    auto archive = OpenArchive(hub, complect, why);
    if (!archive)
        return false;
    // SetCurrentLevelOfComplect takes the set number from the record and the text from the loaded
    // archive, so both are stored before the call. When level 0 fails the number is left as it is,
    // and the caller has to choose another set.
    userData.currComplect = complect;
    hub.gameState->currentLevelAssets = std::move(archive);
    if (SetCurrentLevelOfComplect(hub, 0))
        return true;
    why = "its level 0 cannot be read";
    hub.UnloadLevelAssets();
    return false;
}

}  // namespace

bool SetCurrentComplect(GameHub& hub, int32_t complect) {
    UserData& userData = *hub.userData;
    const int32_t old = userData.currComplect;
    userData.currComplect = complect;
    // Asking again for the loaded set changes nothing, so the player stays at the current level
    // instead of going back to level 0.
    if (complect == old && hub.gameState->currentLevelAssets)
        return true;
    // Noted before the unload, because the way back below is only tried for a set that was loaded.
    const bool oldWasLoaded = hub.gameState->currentLevelAssets != nullptr;
    hub.UnloadLevelAssets();

    std::string why;
    if (EnterComplect(hub, complect, why))
        return true;
    Log::Error("The " + SetName(complect) + " cannot be loaded: " + why);

    // Never leave a set current whose levels cannot be played: the previous set
    // stays current with its level, or else set 0 becomes current.
    if (oldWasLoaded && old != complect) {
        std::string oldWhy;
        if (auto archive = OpenArchive(hub, old, oldWhy)) {
            userData.currComplect = old;
            hub.gameState->currentLevelAssets = std::move(archive);
            Log::Info("The " + SetName(old) + " stays current");
            return false;
        }
    }
    // Set 0 is not tried again when it is the one that has just failed.
    if (complect != 0) {
        std::string zeroWhy;
        EnsureComplect(userData, 0);
        if (EnterComplect(hub, 0, zeroWhy)) {
            Log::Info("The " + SetName(0) + " is current instead");
            return false;
        }
        Log::Error("The " + SetName(0) + " cannot be loaded either: " + zeroWhy);
    }
    // Last resort: no archive could be entered, but the record still names a set that has an
    // entry.
    userData.currComplect = 0;
    EnsureComplect(userData, 0);
    return false;
}

bool SetCurrentLevelOfComplect(GameHub& hub, int32_t level) {
    UserData& userData = *hub.userData;
    const int32_t complect = userData.currComplect;
    GameState& state = *hub.gameState;
    const std::string what = "Level " + std::to_string(level) + " of " + SetName(complect);
    if (!state.currentLevelAssets) {
        Log::Error(what + " cannot be made current: its level set is not loaded");
        return false;
    }
    // The level is read into a local first, so a missing or damaged asset returns before the
    // record or the state is touched. An asset without words is thrown into the same handler.
    Level content;
    try {
        const std::string name = LevelAssetName(complect, level, hub.lang);
        Grid grid = ReadGridAsset(state.currentLevelAssets->LoadText(name), name);
        if (!grid.level || grid.level->words.empty())
            throw GridAssetError(name + ": the asset holds no words");
        content = std::move(*grid.level);
    } catch (const std::exception& e) {
        Log::Error(what + " cannot be made current: " + e.what());
        return false;
    }

    userData.currLevelOfComplect = level;
    state.currentLevel = std::move(content);
    ComplectData& complectData = EnsureComplect(userData, complect);
    std::optional<LevelData>* entry = complectData.levelsData->Find(level);
    // An existing entry keeps its progress and is only marked opened; a missing or empty one is
    // replaced by a fresh entry with an empty wordsStatus.
    if (entry && entry->has_value()) {
        (*entry)->opened = true;
    } else {
        LevelData fresh;
        fresh.opened = true;
        fresh.wordsStatus.emplace();
        entry = &complectData.levelsData->Set(level, std::move(fresh));
    }
    // Needs the new level's content, so it comes after currentLevel is set, and before the save so
    // that the repaired progress is what gets saved.
    RepairLevelData(**entry, state.currentLevel);
    hub.SaveUserData();
    return true;
}
