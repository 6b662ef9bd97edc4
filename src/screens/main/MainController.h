#pragma once
// The main screen: the picture of the level that play opens, the daily gift
// (collect it, or watch a video to get it twice), and the ways to the puzzle
// and levels screens. It lives under the start-up object's main root and is
// shown once start-up has completed.

#include "screens/common/BaseController.h"
#include "screens/main/MainView.h"

class MainController : public BaseController<MainView> {
public:
    using BaseController<MainView>::BaseController;

    static constexpr int TARGET_FRAME_RATE = 30;

    // A rewarded video has been seen ready at least once while this screen ran.
    bool rewardAdLoaded = false;

    void Start() override;
    void Update() override;

    void GetGift();
    void DoubleDailyRegard();
    void LoadLevel();
    void LoadGame();
    // What the play button does: the puzzle, or the levels-completed panel when
    // nothing is left to play.
    void Play();
    void OpenLevelsCompletedPanel();
    void CloseLevelsCompletedPanel();
    void Back() override;
    // The back key closes the common panels and the levels-completed panel
    // before it quits. The daily gift has no close: back quits over it.
    bool CloseTopPanel() override;

    // Every level there is has been solved (seen at the screen's start).
    bool AllLevelsSolved() const { return allSolved_; }

private:
    void ShowPicture();
    bool CurrentLevelSolved() const;

    bool allSolved_ = false;
};
