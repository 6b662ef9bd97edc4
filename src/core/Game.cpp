#include "core/Game.h"

#include <charconv>

#include "core/Coins.h"
#include "core/DailyGiftEngine.h"
#include "core/GameSaveIo.h"
#include "core/LevelRepair.h"
#include "core/UserDataProperties.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Log.h"
#include "engine/Node.h"

std::shared_ptr<GameEngine> Game::gameEngine;
std::shared_ptr<GameState> Game::gameState = std::make_shared<GameState>();
std::shared_ptr<UserData> Game::userData;
std::shared_ptr<DailyGiftEngine> Game::dailyGiftEngine;
AdEngine* Game::adEngine = nullptr;
std::shared_ptr<GameData> Game::data;
std::shared_ptr<Analytics> Game::analytics;
std::vector<std::shared_ptr<Localization>> Game::localizations;
std::shared_ptr<RemoteContent> Game::remoteContent;
std::string Game::lang;
bool Game::isInit = false;
std::string Game::USER_DATA_FILE_NAME = "/userData.dict";
AudioSource* Game::audioSource = nullptr;
std::string Game::androidGameId;
GamePlatform Game::platform;
GameHooks Game::hooks;

namespace {

constexpr const char* NO_LANGUAGE_FILE_NAME = "/userData.dict";

}  // namespace

void Game::Start() {
    if (!isInit) {
        StartRoutine(InitRoutine());
        return;
    }
    if (loading) {
        loading->SetActive(false);
        if (main)
            main->SetActive(true);
    }
}

std::filesystem::path Game::UserDataPath() { return platform.persistentDataPath + USER_DATA_FILE_NAME; }

void Game::SaveUserData() {
    // Before a language is chosen there is no save file to write.
    if (!userData || USER_DATA_FILE_NAME == NO_LANGUAGE_FILE_NAME)
        return;
    WriteUserDataFile(UserDataPath(), *userData);
}

void Game::UnloadLevelAssets() {
    if (gameState->currentLevelAssets) {
        gameState->currentLevelAssets->Unload();
        gameState->currentLevelAssets.reset();
    }
}

void Game::LoadUserData() {
    if (USER_DATA_FILE_NAME == NO_LANGUAGE_FILE_NAME)
        return;
    // 1-2: the saved record, or a new one.
    std::optional<UserData> read = ReadUserDataFile(UserDataPath());
    if (read) {
        userData = std::make_shared<UserData>(std::move(*read));
    } else {
        userData = std::make_shared<UserData>();
        userData->money = UserData::NEW_RECORD_MONEY;
    }
    UserData& u = *userData;

    // 3: a record without sets starts at set 0, level 0.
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
    if (!zero || !zero->has_value()) {
        ComplectData first;
        first.opened = true;
        first.levelsData.emplace();
        u.complectsData->Set(0, std::move(first));
    } else {
        (*zero)->opened = true;
    }

    // 4: the saved set becomes current again, at its level 0.
    SetCurrentComplect(u, u.currComplect);
    // 5
    if (!u.remoteContent)
        u.remoteContent.emplace();
    // 6-7: the current level's entry must hold its words' progress.
    bool usable = false;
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
    if (!usable)
        InitLevel(u.currComplect, u.currLevelOfComplect);
    // Whatever could be loaded, the record is on disk once loading ends.
    SaveUserData();
}

bool Game::InitLevel(int32_t complect, int32_t level) {
    if (!userData)
        return false;
    SetCurrentComplect(*userData, complect);
    // When the set could not be loaded another set is current: its level stays.
    if (userData->currComplect != complect || !gameState->currentLevelAssets)
        return false;
    return SetCurrentLevelOfComplect(*userData, level);
}

bool Game::InitComplect(int32_t complect) {
    if (!userData)
        return false;
    if (!userData->complectsData)
        userData->complectsData.emplace();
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
    return InitLevel(complect, 0);
}

void Game::UpdateLevel(const std::string& complectText) {
    if (!userData)
        return;
    int32_t complect = 0;
    const char* begin = complectText.data();
    const char* end = begin + complectText.size();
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
    const bool alreadyHas = userData->complectsData->Contains(complect);
    int solved = 0;
    if (const auto* previous = userData->complectsData->Find(complect - 1);
        previous && previous->has_value() && (*previous)->levelsData)
        for (const auto& level : *(*previous)->levelsData)
            if (level.value && IsLevelSolved(*level.value))
                ++solved;
    // A set the player already has progress in is only recorded, never reset.
    if (solved == LEVELS_PER_SET && !alreadyHas)
        InitComplect(complect);
    SaveUserData();
}

void Game::AddMoney(int32_t amount) {
    if (hooks.addMoney) {
        hooks.addMoney(amount);
        return;
    }
    if (!userData)
        return;
    userData->money = AddCoins(userData->money, amount);
    SaveUserData();
}

void Game::ResetForTests() {
    gameEngine.reset();
    gameState = std::make_shared<GameState>();
    userData.reset();
    dailyGiftEngine.reset();
    adEngine = nullptr;
    data.reset();
    analytics.reset();
    localizations.clear();
    remoteContent.reset();
    lang.clear();
    isInit = false;
    USER_DATA_FILE_NAME = NO_LANGUAGE_FILE_NAME;
    audioSource = nullptr;
    androidGameId.clear();
    ResetSaveIoForTests();
}
