/*
 * Turns a saved progress record into a playable state, and writes it back. LoadUserData reads or
 * creates the record, repairs it, makes its set and level current, then saves it. InitComplect
 * opens a set and goes on to InitLevel, which asks for the set first and the level second.
 * UpdateLevel takes the same path for a downloaded set that has just been earned. These methods
 * share `userData` and `gameState`, and the start-up routine must have put the language into
 * `userDataFileName` before LoadUserData can do its work.
 */
#include "core/GameHub.h"

#include <charconv>

#include "core/Coins.h"
#include "core/DailyGiftEngine.h"
#include "core/Game.h"
#include "core/GameSaveIo.h"
#include "core/Language.h"
#include "core/LevelRepair.h"
#include "core/UserDataProperties.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"

namespace {

// The hub of the run, for the player's switches that widgets read (see Running).
GameHub* running = nullptr;

}  // namespace

// Hubs nest: with A made first and B second, Running() gives B, and B's destructor puts A back
// through `before_`.
GameHub::GameHub() : before_(running) { running = this; }

GameHub::~GameHub() {
    if (running == this)
        running = before_;
}

GameHub* GameHub::Running() { return running; }

// Plain string joining works because the folder has no trailing slash and the file name starts
// with one: "/data" and "/userData_en.dict" give "/data/userData_en.dict".
std::filesystem::path GameHub::UserDataPath() const { return platform.persistentDataPath + userDataFileName; }

void GameHub::SaveUserData() {
    // Before a language is chosen there is no save file to write.
    if (!userData || userDataFileName == NO_LANGUAGE_FILE_NAME)
        return;
    // The result is dropped here, since a failed write has already been logged and the old file is
    // left in place.
    WriteUserDataFile(UserDataPath(), *userData);
}

void GameHub::UnloadLevelAssets() {
    if (gameState->currentLevelAssets) {
        gameState->currentLevelAssets->Unload();
        gameState->currentLevelAssets.reset();
    }
}

void GameHub::LoadUserData() {
    if (userDataFileName == NO_LANGUAGE_FILE_NAME)
        return;
    // The saved record, or a new one.
    std::optional<UserData> read = ReadUserDataFile(UserDataPath());
    // No value means there was no file, or a damaged one without a good backup; both go on with a
    // new record.
    if (read) {
        userData = std::make_shared<UserData>(std::move(*read));
    } else {
        userData = std::make_shared<UserData>();
        // Only a new record gets the starting coins; a loaded one keeps its own amount.
        userData->money = UserData::NEW_RECORD_MONEY;
    }
    UserData& u = *userData;

    // A record without sets starts at set 0, level 0.
    if (!u.complectsData) {
        u.complectsData.emplace();
        ComplectData first;
        first.opened = true;
        first.levelsData.emplace();
        u.complectsData->Add(0, std::move(first));
        InitLevel(0, 0);
    }
    // Set 0 is always present and open, whatever a damaged record says.
    std::optional<ComplectData>* zero = u.complectsData->Find(0);
    // Find gives nullptr for a missing key and an empty optional for a key saved without data. Set
    // handles both cases, where Add would throw on the key that is already present.
    if (!zero || !zero->has_value()) {
        ComplectData first;
        first.opened = true;
        first.levelsData.emplace();
        u.complectsData->Set(0, std::move(first));
    } else {
        (*zero)->opened = true;
    }

    // The saved set becomes current again, at its level 0.
    SetCurrentComplect(*this, u.currComplect);
    if (!u.remoteContent)
        u.remoteContent.emplace();
    // The current level's entry must hold its words' progress.
    bool usable = false;
    // The set number is read again from the record, because SetCurrentComplect may have made
    // another set current when the saved one could not be loaded.
    if (auto* complect = u.complectsData->Find(u.currComplect); complect && complect->has_value() &&
                                                                (*complect)->levelsData) {
        auto& levels = *(*complect)->levelsData;
        if (auto* level = levels.Find(u.currLevelOfComplect)) {
            if (level->has_value() && (*level)->wordsStatus)
                usable = true;
            else
                levels.Remove(u.currLevelOfComplect);
        }
    }
    // An unusable level entry has been removed by now, so InitLevel does not meet the damaged one.
    if (!usable)
        InitLevel(u.currComplect, u.currLevelOfComplect);
    // Whatever could be loaded, the record is on disk once loading ends.
    SaveUserData();
    wallet.RecordLoaded();
}

bool GameHub::InitLevel(int32_t complect, int32_t level) {
    if (!userData)
        return false;
    // The set goes first: the checks below compare the record with the requested number to learn
    // whether the switch took place, and the level is chosen only after that.
    SetCurrentComplect(*this, complect);
    // When the set could not be loaded another set is current: its level stays.
    if (userData->currComplect != complect || !gameState->currentLevelAssets)
        return false;
    return SetCurrentLevelOfComplect(*this, level);
}

bool GameHub::InitComplect(int32_t complect) {
    if (!userData)
        return false;
    if (!userData->complectsData)
        userData->complectsData.emplace();
    // An entry without a value is treated like a missing one and replaced, while an entry with a
    // value keeps its levels.
    std::optional<ComplectData>* entry = userData->complectsData->Find(complect);
    if (entry && entry->has_value()) {
        // Opening a set the player already has progress in keeps that progress.
        (*entry)->opened = true;
        if (!(*entry)->levelsData)
            (*entry)->levelsData.emplace();
    } else {
        ComplectData fresh;
        fresh.opened = true;
        fresh.levelsData.emplace();
        userData->complectsData->Set(complect, std::move(fresh));
    }
    // Play starts at level 0 even in a set that already has progress. The set stays marked as
    // opened when this returns false.
    return InitLevel(complect, 0);
}

void GameHub::UpdateLevel(const std::string& complectText) {
    if (!userData)
        return;
    int32_t complect = 0;
    const char* begin = complectText.data();
    const char* end = begin + complectText.size();
    // The whole text must be a number: "12" is accepted, while "12a" stops before the end, " 12"
    // does not parse, and a number too large for int32 sets `ec`.
    auto [ptr, ec] = std::from_chars(begin, end, complect);
    if (complectText.empty() || ec != std::errc() || ptr != end) {
        Log::Error("Downloaded level set \"" + complectText + "\" is not a set number; nothing recorded");
        return;
    }
    if (!userData->remoteContent)
        userData->remoteContent.emplace();
    userData->remoteContent->Add(complect);

    if (!userData->complectsData)
        userData->complectsData.emplace();
    // Looked up before InitComplect can add the key; afterwards the answer would be true for a new
    // set as well.
    const bool alreadyHas = userData->complectsData->Contains(complect);
    int solved = 0;
    // A set opens only when the one before it is complete: for set 5, the solved levels of set 4
    // are counted. Set 0 has no predecessor, so it counts none.
    if (const auto* previous = userData->complectsData->Find(complect - 1);
        previous && previous->has_value() && (*previous)->levelsData)
        for (const auto& level : *(*previous)->levelsData)
            if (level.value && IsLevelSolved(*level.value))
                ++solved;
    // A set the player already has progress in is only recorded, never reset.
    if (solved == LEVELS_PER_SET && !alreadyHas)
        InitComplect(complect);
    // Saved even when the set was not opened, so that the download itself stays on record.
    SaveUserData();
}

void GameHub::AddMoney(int32_t amount) { wallet.Add(amount); }

std::filesystem::path GameHub::DefaultContentFolder(const std::filesystem::path& streamingAssets) {
    std::error_code ec;
    // With the error code overload, a folder that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::is_directory(streamingAssets / "content", ec))
        return streamingAssets / "content";
#ifdef CROSSWORD_CONTENT_DIR
    return CROSSWORD_CONTENT_DIR;
#else
    return streamingAssets / "content";
#endif
}

void GameHub::InstallPlatform(Services& services, const Clock& clock, const std::filesystem::path& settingsFile) {
    // The hub borrows the preferences and the clock through plain pointers, so both must outlive
    // its use of them.
    platform.preferences = services.preferences.get();
    platform.clock = &clock;
    platform.streamingAssetsPath = services.folders.StreamingAssetsPath();
    platform.persistentDataPath = services.folders.PersistentDataPath();
    // The two folder paths above must be filled in first: the content folder is derived from one,
    // and the default settings path from the other.
    platform.contentPath = DefaultContentFolder(platform.streamingAssetsPath).string();
    platform.settings =
        Settings::Load(settingsFile.empty() ? Settings::DefaultPath(platform.persistentDataPath) : settingsFile);
    Log::Info(platform.settings.Summary());
}

bool GameHub::ChangeLanguage(Engine& engine, std::string_view code) {
    // The code is checked before anything is changed, so a refused language leaves the preferences
    // and the current run as they were.
    const int number = Language::NumberOf(code);
    if (number < 0 || !platform.preferences)
        return false;
    isInit = false;
    // Both keys are written before the scene loads, because InitLocalization reads them back and
    // compares them.
    platform.preferences->SetString(Game::LANG_KEY, code);
    platform.preferences->SetInt(Game::LANG_NUMBER_KEY, number);
    engine.LoadScene("MAIN");
    return true;
}

