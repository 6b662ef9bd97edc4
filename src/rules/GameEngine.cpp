// Answer checking, coins, unlocking and the progression from level to level.
#include "rules/GameEngine.h"

#include <memory>
#include <stdexcept>

#include "core/Coins.h"
#include "core/LevelData.h"
#include "core/GameHub.h"
#include "core/UserDataProperties.h"
#include "crossword/LevelArchiveLayout.h"
#include "crossword/Letters.h"
#include "engine/Log.h"

namespace {

UserData& Record(GameHub& hub) {
    if (!hub.userData)
        throw std::logic_error("no progress record is loaded");
    return *hub.userData;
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

int32_t ComplectsAvailable(const GameHub& hub, const UserData& u) {
    const int32_t shipped = hub.data ? hub.data->complectsCount : GameData{}.complectsCount;
    return shipped + (u.remoteContent ? u.remoteContent->Count() : 0);
}

// Steps of NextLevel inside one set c; with `allowInitSet` a set without
// progress is opened. Candidates that cannot be loaded are passed over.
bool MoveInto(GameHub& hub, UserData& u, int32_t c, bool openMissingSet) {
    const ComplectData* complect = ComplectOf(u, c);
    if (!complect) {
        if (!openMissingSet)
            return false;
        if (hub.InitComplect(c))
            return true;
        complect = ComplectOf(u, c);
        if (!complect)
            return false;
    }
    for (int32_t k = 0; k < LEVELS_PER_SET; ++k) {
        complect = ComplectOf(u, c);  // a failed load may have added entries
        const LevelData* level = complect ? LevelOf(*complect, k) : nullptr;
        if (!level) {
            if (hub.InitLevel(c, k))
                return true;
            continue;
        }
        if (!AllWordsSolved(*level) && level->opened && hub.InitLevel(c, k))
            return true;
    }
    return false;
}

}  // namespace

// Coins go through the wallet; without a record they are a caller's fault.
void GameEngine::AddMoney(int32_t money) {
    Record(hub_);
    hub_.wallet.Add(money);
}

bool GameEngine::CheckAbilityToPay(int32_t amount) const {
    Record(hub_);
    return hub_.wallet.CanPay(amount);
}

void GameEngine::Pay(int32_t amount) {
    Record(hub_);
    hub_.wallet.Pay(amount);
}

std::optional<std::string> GameEngine::Check(const std::string& answer, SolvedBy how) {
    return Check(answer, Record(hub_).currentWord, how);
}

std::optional<std::string> GameEngine::Check(const std::string& answer, int32_t wordNumber, SolvedBy how) {
    const auto& words = hub_.gameState->currentLevel.words;
    if (wordNumber < 0 || static_cast<size_t>(wordNumber) >= words.size())
        return std::nullopt;
    if (BoardFormOfAnswer(words[static_cast<size_t>(wordNumber)].word) != answer)
        return std::nullopt;

    UserData& u = Record(hub_);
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
    hub_.SaveUserData();
    return answer;
}

bool GameEngine::NextLevel() {
    UserData& u = Record(hub_);
    const LevelData* current = CurrentLevelData(u);
    if (!current || !AllWordsSolved(*current))
        return false;
    const int32_t c = u.currComplect;
    if (MoveInto(hub_, u, c, /*openMissingSet=*/false))
        return true;
    const int32_t available = ComplectsAvailable(hub_, u);
    for (int32_t later = c + 1; later < available; ++later)
        if (MoveInto(hub_, u, later, /*openMissingSet=*/true))
            return true;
    for (int32_t any = 0; any < available; ++any)
        if (MoveInto(hub_, u, any, /*openMissingSet=*/true))
            return true;
    return false;
}

bool GameEngine::BuyClosedLevel(int32_t complect, int32_t level) {
    const bool opened = hub_.InitLevel(complect, level);
    hub_.SaveUserData();
    return opened;
}

bool GameEngine::BuyClosedComplect(int32_t complect) {
    // Its first level is loaded before the set is marked open, so a set that
    // cannot be played is never opened.
    const bool playable = hub_.InitLevel(complect, 0) && hub_.InitComplect(complect);
    hub_.SaveUserData();
    return playable;
}

std::string GameEngine::RateAddress() const { return "market://details?id=" + hub_.androidGameId; }

void GameEngine::Rate() {
    const std::string address = RateAddress();
    if (hub_.platform.openUrl)
        hub_.platform.openUrl(address);
    else
        Log::Info("Open " + address);
    AvoidRate();
}

void GameEngine::AvoidRate() {
    Record(hub_).avoidRate = true;
    hub_.SaveUserData();
}

void InstallGameRules(GameHub& hub) {
    if (!hub.gameEngine)
        hub.gameEngine = std::make_shared<GameEngine>(hub);
}
