// Answer checking, coins, unlocking and the progression from level to level.
#include "rules/GameEngine.h"

#include <memory>
#include <stdexcept>

#include "core/Coins.h"
#include "core/LevelData.h"
#include "core/Game.h"
#include "core/UserDataProperties.h"
#include "crossword/LevelArchiveLayout.h"
#include "crossword/Letters.h"
#include "engine/Log.h"

namespace {

UserData& Record() {
    if (!Game::userData)
        throw std::logic_error("no progress record is loaded");
    return *Game::userData;
}

const ComplectData* ComplectOf(const UserData& u, int32_t complect) {
    if (!u.complectsData)
        return nullptr;
    const auto* entry = u.complectsData->Find(complect);
    return entry && entry->has_value() ? &**entry : nullptr;
}

const LevelData* LevelOf(const ComplectData& complect, int32_t level) {
    if (!complect.levelsData)
        return nullptr;
    const auto* entry = complect.levelsData->Find(level);
    return entry && entry->has_value() ? &**entry : nullptr;
}

LevelData* CurrentLevelData(UserData& u) {
    if (!u.complectsData)
        return nullptr;
    auto* complect = u.complectsData->Find(u.currComplect);
    if (!complect || !complect->has_value() || !(*complect)->levelsData)
        return nullptr;
    auto* level = (*complect)->levelsData->Find(u.currLevelOfComplect);
    return level && level->has_value() ? &**level : nullptr;
}

int32_t ComplectsAvailable(const UserData& u) {
    const int32_t shipped = Game::data ? Game::data->complectsCount : GameData{}.complectsCount;
    return shipped + (u.remoteContent ? u.remoteContent->Count() : 0);
}

// Steps of NextLevel inside one set c; with `allowInitSet` a set without
// progress is opened. Candidates that cannot be loaded are passed over.
bool MoveInto(UserData& u, int32_t c, bool openMissingSet) {
    const ComplectData* complect = ComplectOf(u, c);
    if (!complect) {
        if (!openMissingSet)
            return false;
        if (Game::InitComplect(c))
            return true;
        complect = ComplectOf(u, c);
        if (!complect)
            return false;
    }
    for (int32_t k = 0; k < LEVELS_PER_SET; ++k) {
        complect = ComplectOf(u, c);  // a failed load may have added entries
        const LevelData* level = complect ? LevelOf(*complect, k) : nullptr;
        if (!level) {
            if (Game::InitLevel(c, k))
                return true;
            continue;
        }
        if (!AllWordsSolved(*level) && level->opened && Game::InitLevel(c, k))
            return true;
    }
    return false;
}

}  // namespace

void GameEngine::AddMoney(int32_t money) {
    UserData& u = Record();
    u.money = AddCoins(u.money, money);
    Game::SaveUserData();
}

bool GameEngine::CheckAbilityToPay(int32_t amount) const {
    return static_cast<int64_t>(Record().money) - amount >= 0;
}

void GameEngine::Pay(int32_t amount) {
    UserData& u = Record();
    u.money = AddCoins(u.money, -amount);
    Game::SaveUserData();
}

std::optional<std::string> GameEngine::Check(const std::string& answer, SolvedBy how) {
    return Check(answer, Record().currentWord, how);
}

std::optional<std::string> GameEngine::Check(const std::string& answer, int32_t wordNumber, SolvedBy how) {
    const auto& words = Game::gameState->currentLevel.words;
    if (wordNumber < 0 || static_cast<size_t>(wordNumber) >= words.size())
        return std::nullopt;
    if (BoardFormOfAnswer(words[static_cast<size_t>(wordNumber)].word) != answer)
        return std::nullopt;

    UserData& u = Record();
    LevelData* level = CurrentLevelData(u);
    if (!level)
        throw std::logic_error("the current level has no progress entry");
    if (!level->wordsStatus)
        level->wordsStatus.emplace();
    const bool* before = level->wordsStatus->Find(wordNumber);
    u.scores = StarsAfterSolving(u.scores, before && *before, how);
    level->wordsStatus->Set(wordNumber, true);

    const int32_t count = static_cast<int32_t>(words.size());
    auto unsolved = [&](int32_t k) {
        const bool* solved = level->wordsStatus->Find(k);
        return !solved || !*solved;
    };
    int32_t next = -1;
    for (int32_t k = wordNumber + 1; k < count && next < 0; ++k)
        if (unsolved(k))
            next = k;
    for (int32_t k = 0; k < count && next < 0; ++k)
        if (unsolved(k))
            next = k;
    if (next >= 0)
        u.currentWord = next;
    // The word that finishes the level is saved at once too: a game killed
    // before the level is collected keeps it. Its star goes in the same write,
    // so a kill can neither lose it nor pay it twice.
    Game::SaveUserData();
    return answer;
}

bool GameEngine::NextLevel() {
    UserData& u = Record();
    const LevelData* current = CurrentLevelData(u);
    if (!current || !AllWordsSolved(*current))
        return false;
    const int32_t c = u.currComplect;
    if (MoveInto(u, c, /*openMissingSet=*/false))
        return true;
    const int32_t available = ComplectsAvailable(u);
    for (int32_t later = c + 1; later < available; ++later)
        if (MoveInto(u, later, /*openMissingSet=*/true))
            return true;
    for (int32_t any = 0; any < available; ++any)
        if (MoveInto(u, any, /*openMissingSet=*/true))
            return true;
    return false;
}

bool GameEngine::BuyClosedLevel(int32_t complect, int32_t level) {
    const bool opened = Game::InitLevel(complect, level);
    Game::SaveUserData();
    return opened;
}

bool GameEngine::BuyClosedComplect(int32_t complect) {
    // Its first level is loaded before the set is marked open, so a set that
    // cannot be played is never opened.
    const bool playable = Game::InitLevel(complect, 0) && Game::InitComplect(complect);
    Game::SaveUserData();
    return playable;
}

std::string GameEngine::RateAddress() { return "market://details?id=" + Game::androidGameId; }

void GameEngine::Rate() {
    const std::string address = RateAddress();
    if (Game::platform.openUrl)
        Game::platform.openUrl(address);
    else
        Log::Info("Open " + address);
    AvoidRate();
}

void GameEngine::AvoidRate() {
    Record().avoidRate = true;
    Game::SaveUserData();
}

void InstallGameRules() {
    if (!Game::gameEngine)
        Game::gameEngine = std::make_shared<GameEngine>();
    Game::hooks.addMoney = [](int32_t amount) { Game::gameEngine->AddMoney(amount); };
}
