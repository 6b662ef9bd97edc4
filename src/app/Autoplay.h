#pragma once
// Autoplay: plays the game through its screens the way a player does, one
// action before a frame. From the main screen it taps Play; on the puzzle
// screen it selects each unsolved word by tapping one of its cells, now and
// then taps a wrong letter and takes it back with the clear button, now and
// then buys a hint, and taps the letter buttons that spell the answer; it takes
// the level's coins (now and then through the doubling video, watched to its
// end or closed early), goes on, and now and then uses the back key, the levels
// screen and the shop's video. It collects the daily gift, now and then twice
// through the video (watched, or closed early and then collected once).
// Given a route of languages ("en,de,en") it switches to the first through the
// settings, plays the asked number of levels in it, changes to the next one
// through the settings in the middle of a level, and so on; it stops after the
// last language's levels, or when no level is left to play.
//
// As it goes it checks that every level it plays ends solved, that each
// language's coins are its start balance plus what the game paid minus what
// it took (its own ledger), that its stars grew by one for every word its own
// letters solved and not for the word hint's words, that a save file changes only while its language
// is played, and that the daily gift is offered once a day with the amount of
// its day in the run of days. What it expects is kept in the session file of
// the data folder (AutoplaySession), so the next run there goes on checking
// from where this one ended. The first failure ends the run with one line and
// exit code 1.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayLedger.h"
#include "app/AutoplaySession.h"
#include "engine/Backend.h"

class Engine;
class GameController;
class GameHub;
class Node;

class Autoplay {
public:
    // Headless frames are 1/60 s: a level not solved in two minutes of play fails the run.
    static constexpr int64_t LEVEL_FRAME_LIMIT = 60 * 120;
    // A tap that changes the scene fades the screen out for 0.3 s first.
    static constexpr int SCENE_CHANGE_FRAMES = 30;

    // levels: in each language of the route. languages: the codes to play in
    // turn, comma-separated ("de" or "en,ru,en"); empty: the one the game starts in.
    // It reads the game's progress from `hub`.
    Autoplay(GameHub& hub, Engine& engine, int levels, uint64_t seed, std::filesystem::path dataDir, std::string languages = {});

    // Before a frame: false when the run is over.
    bool BeforeFrame();
    // The game stopped on its own before autoplay was done.
    void GameQuit();

    bool Failed() const { return failed_; }
    const std::string& Failure() const { return failure_; }
    int ExitCode() const { return failed_ ? 1 : 0; }
    int LevelsPlayed() const { return played_; }

private:
    enum class Hint { None, OpenLetter, RemoveLetters, GuessWord };

    void Step();
    void StepAdverts(bool& acted);
    void StepMain();
    void StepGift();
    void LookAtGift();
    void GiftCollected();
    void OpenSession();
    void CloseSession();
    void Arrive();
    void SwitchLanguage();
    void EndLeg();
    const std::string& Wanted() const;
    CoinLedger& Ledger() { return ledgers_[booksLang_]; }
    StarLedger& Stars() { return starLedgers_[booksLang_]; }
    // The words of the level solved since the last look, each a star unless the
    // word hint solved it.
    void CountStars(const GameController& game);
    void StepGame(GameController& game);
    void StepWord(GameController& game);
    void StartFinishing();
    void Fail(const std::string& line);
    void CheckBooks(const std::string& where);

    Node* ActiveNode(const char* name) const;
    Node* TappableNode(const char* name) const;
    void Tap(Node& node, int waitAfter = 2);
    bool Chance(unsigned oneIn) { return rng_() % oneIn == 0; }
    std::string LevelName() const;

    GameHub& hub_;
    Engine& engine_;
    int levels_;
    std::mt19937_64 rng_;
    std::filesystem::path dataDir_;
    std::vector<std::string> route_;   // the languages to play in turn; empty: the one the game starts in
    size_t leg_ = 0;
    int legPlayed_ = 0;
    int languageTaps_ = 0;
    // The books of every language played in this session, and the language
    // whose main screen opened them last (the one being played).
    std::map<std::string, CoinLedger> ledgers_;
    std::map<std::string, StarLedger> starLedgers_;
    std::string booksLang_;
    bool arrived_ = false;
    OtherSavesWatch saves_;
    bool sessionOpened_ = false;
    std::optional<AutoplaySession> session_;

    // The daily gift: the last one collected, and today's offer.
    std::optional<int64_t> giftDay_;
    int32_t giftStreak_ = 0;
    bool giftLooked_ = false, giftOffered_ = false, pendingGift_ = false;
    int giftWay_ = 0;             // 0: collected at once; 1: the video watched; 2: the video closed early
    int32_t giftIndex_ = 0, giftAmount_ = 0;
    int giftWait_ = 0;

    std::deque<InputEvent> keys_;
    int64_t wait_ = 0;
    bool done_ = false, failed_ = false;
    int finishing_ = -1;          // frames left before the final checks, -1 while playing
    std::string failure_;
    int played_ = 0;

    // The level being played and this visit of the puzzle screen.
    const GameController* visit_ = nullptr;
    std::pair<int32_t, int32_t> level_{-1, -1};
    int64_t levelFrames_ = 0;
    bool playedThisVisit_ = false, rewardTaken_ = false, doubleTried_ = false;
    int gameSteps_ = 0, backAt_ = -1;   // the back key goes at this step of the level, -1: not on it
    int switchAt_ = -1;           // the change to the next language goes at this step of the level
    int target_ = -1;             // the word being selected
    int selectTaps_ = 0;
    int lockedWaits_ = 0;  // waits for a word whose cells are all locked
    int wordSteps_ = 0;
    bool wrongTried_ = false, wrongPlaced_ = false, hintTried_ = false;
    Hint hint_ = Hint::None;
    int solvedSeen_ = 0;          // words of the level seen solved at the last look
    bool wordHintTapped_ = false; // the last action was the word hint

    // Adverts and the shop.
    int32_t pendingVideo_ = 0;    // coins the video on screen pays when watched to its end
    bool videoOnScreen_ = false, closeVideoEarly_ = false;
    std::optional<bool> closeNextVideo_;   // unset: the next video is closed early one time in three
    bool shopVisited_ = false, levelsVisited_ = false;
};
