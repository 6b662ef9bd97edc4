#pragma once
// Autoplay: plays the game through its screens the way a player does, one
// action before a frame. From the main screen it taps Play; on the puzzle
// screen it selects each unsolved word by tapping one of its cells, now and
// then taps a wrong letter and takes it back with the clear button, now and
// then buys a hint, and taps the letter buttons that spell the answer; it takes
// the level's coins (now and then through the doubling video, watched to its
// end or closed early), goes on, and now and then uses the back key, the levels
// screen and the shop's video. Asked for a language, it first switches to it
// through the settings. It stops after the asked number of levels or
// when no level is left to play.
//
// As it goes it checks that every level it plays ends solved, that the coins
// are the start balance plus what the game paid minus what it took (its own
// ledger), and that the save files of the other languages keep their bytes.
// The first failure ends the run with one line and exit code 1.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include "app/AutoplayLedger.h"
#include "engine/Backend.h"

class Engine;
class GameController;
class Node;

class Autoplay {
public:
    // Headless frames are 1/60 s: a level not solved in two minutes of play fails the run.
    static constexpr int64_t LEVEL_FRAME_LIMIT = 60 * 120;
    // A tap that changes the scene fades the screen out for 0.3 s first.
    static constexpr int SCENE_CHANGE_FRAMES = 30;

    // language: the code of the language to play ("de"); empty: the one the game starts in.
    Autoplay(Engine& engine, int levels, uint64_t seed, std::filesystem::path dataDir, std::string language = {});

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

    Engine& engine_;
    int levels_;
    std::mt19937_64 rng_;
    std::filesystem::path dataDir_;
    std::string language_;
    int languageTaps_ = 0;
    CoinLedger ledger_;
    OtherSavesWatch saves_;

    std::deque<InputEvent> keys_;
    int64_t wait_ = 0;
    bool done_ = false, failed_ = false, started_ = false;
    int finishing_ = -1;          // frames left before the final checks, -1 while playing
    std::string failure_;
    int played_ = 0;

    // The level being played and this visit of the puzzle screen.
    const GameController* visit_ = nullptr;
    std::pair<int32_t, int32_t> level_{-1, -1};
    int64_t levelFrames_ = 0;
    bool playedThisVisit_ = false, rewardTaken_ = false, doubleTried_ = false;
    int gameSteps_ = 0, backAt_ = -1;   // the back key goes at this step of the level, -1: not on it
    int target_ = -1;             // the word being selected
    int selectTaps_ = 0;
    int wordSteps_ = 0;
    bool wrongTried_ = false, wrongPlaced_ = false, hintTried_ = false;
    Hint hint_ = Hint::None;

    // Adverts and the shop.
    int32_t pendingVideo_ = 0;    // coins the video on screen pays when watched to its end
    bool videoOnScreen_ = false, closeVideoEarly_ = false;
    bool shopVisited_ = false, levelsVisited_ = false;
};
