#pragma once
// The rules object: letter pools for the selected word, answer checking, the
// coin balance, unlocking closed levels and sets, the rating request, and the
// choice of the next level once one is finished. It keeps no state of its own:
// it works on the hub's progress record, run-time state and configuration, and
// every change it makes is saved at once. One instance lives in the hub's `gameEngine`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Stars.h"

class GameHub;

class GameEngine {
public:
    explicit GameEngine(GameHub& hub) : hub_(hub) {}

    static constexpr int32_t LETTER_COUNT_MIN = 14;

    // ---- letter pools (w is a word number of the current level) ----
    // The word's letters topped up with fillers of the language's alphabet to 14,
    // shuffled.
    std::vector<std::string> GetLetters(int32_t w) const;
    // The same pool unshuffled: the answer in order first, then the fillers.
    std::vector<std::string> GetLettersWithCorrectWordFirst(int32_t w) const;
    int32_t GetLettersCount(int32_t w) const;
    std::vector<std::string> GetLettersOfWord(int32_t w) const;
    int32_t GetLetterCount() const { return LETTER_COUNT_MIN; }

    // ---- coins (through the hub's wallet) ----
    void AddMoney(int32_t money);
    bool CheckAbilityToPay(int32_t amount) const;
    // Does not check the balance: callers ask CheckAbilityToPay first.
    void Pay(int32_t amount);

    // ---- answers and progression ----
    // The answer (upper case, no spaces) is right: the word is marked solved, the
    // star it earns (`how` filled its last cells) is counted, the next unsolved
    // word becomes current, and the progress is saved; the answer is returned.
    // Wrong: nullopt and nothing changes.
    std::optional<std::string> Check(const std::string& answer, SolvedBy how = SolvedBy::Letters);
    std::optional<std::string> Check(const std::string& answer, int32_t wordNumber, SolvedBy how = SolvedBy::Letters);
    // After a finished level: makes the next level to play current. False when
    // the current level is not finished or nothing is left to play.
    bool NextLevel();
    // Open a bought level or set (level 0 of it) and make it current. False,
    // with nothing opened, when it cannot be loaded (a missing or damaged
    // archive or level): the caller charges only after a true.
    bool BuyClosedLevel(int32_t complect, int32_t level);
    bool BuyClosedComplect(int32_t complect);
    // Opens the game's page in the application market, then AvoidRate.
    void Rate();
    void AvoidRate();

    // The address Rate opens.
    std::string RateAddress() const;

private:
    std::string_view Alphabet() const;
    std::vector<std::string> PoolInOrder(int32_t w) const;

    GameHub& hub_;
};

// Puts a GameEngine into the hub.
void InstallGameRules(GameHub& hub);
