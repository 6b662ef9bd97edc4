#pragma once
// The game's economy in one place: what the hints, closed levels and closed
// sets cost, what a finished level and the videos pay, when the game asks to
// be rated, and which levels teach the game. (The first record's coins and the
// daily gifts are core's, which sits below the rules: core/UserData.h and
// core/DailyGiftEngine.h.)

#include <cstdint>

namespace Economy {

// ---- prices ----
constexpr int32_t OPEN_LETTER_PRICE = 50;
constexpr int32_t REMOVE_LETTERS_PRICE = 100;
constexpr int32_t GUESS_WORD_PRICE = 200;
constexpr int32_t LEVEL_PRICE = 300;    // a closed level of an open set
constexpr int32_t SET_PRICE = 1200;     // a closed set

// ---- rewards ----
constexpr int32_t LEVEL_REWARD = 40;         // a level finished during the visit
constexpr int32_t DOUBLE_REWARD = 80;        // the same, through a video
constexpr int32_t REWARD_VIDEO_COINS = 30;   // the shop's video

// The request to rate the game comes on every sixth level of a set (0-based
// level numbers 5 and 11), until the player has rated or declined.
constexpr bool AsksForRating(int32_t levelOfSet) { return (levelOfSet + 1) % 6 == 0; }

// ---- the levels that teach ----
// The first two levels of set 0 colour the answer's letters, hide the letters
// the word does not need and show no adverts.
constexpr bool IsFirstTwoLevels(int32_t set, int32_t level) { return set == 0 && level >= 0 && level < 2; }
// Those, and level 3 of set 0 until its tutorial (the free letter) is passed.
constexpr bool IsTutorialLevel(int32_t set, int32_t level, bool thirdTutorialPassed) {
    return IsFirstTwoLevels(set, level) || (set == 0 && level == 2 && !thirdTutorialPassed);
}

}  // namespace Economy
