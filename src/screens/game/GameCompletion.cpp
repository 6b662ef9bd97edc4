// After a solved word or level: the word panel, the level panel with its 40
// coins (80 through a video), the step to the next level and the request to
// rate the game. The level panel opens once per visit; the coins are paid only
// for a level finished during this visit, and once the screen has begun to
// leave, further taps on its controls are ignored.

#include "core/Game.h"
#include "core/GameHub.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "rules/GameEngine.h"
#include "screens/common/BaseAdverts.h"
#include "screens/game/GameAdverts.h"
#include "screens/game/GameController.h"
#include "screens/game/TutorialManager.h"
#include "ui/LocalizedText.h"

void GameController::OpenFinishPanel() {
    if (view.finishPanel)
        view.finishPanel->SetActive(true);
    if (view.cellPanel)
        view.cellPanel->SetActive(false);
}

void GameController::CloseFinishPanel() {
    if (view.finishPanel)
        view.finishPanel->SetActive(false);
    // Taps go through the toast: a word selected meanwhile keeps its letters.
    if (view.clickPanel && !(view.cellPanel && view.cellPanel->ActiveSelf()))
        view.clickPanel->SetActive(true);
    if (LevelSolved()) {
        if (!levelPanelOpened_)
            GetNode().StartRoutine(Celebrate());
    } else {
        UpdateGrid();
    }
}

void GameController::OpenLevelPanels() {
    if (Economy::AsksForRating(hub.userData->currLevelOfComplect))
        OpenRatePanel();
    OpenFinishLevelPanel();
}

void GameController::OpenFinishLevelPanel() {
    // A level reaches this twice (its last cell locked, then the end of the
    // last word's animation): the panel, its sound and the event come once.
    if (levelPanelOpened_)
        return;
    levelPanelOpened_ = true;
    if (!levelSoundPlayed_)
        PlaySound(view.completeLevel);
    if (view.finishLevelPanel)
        view.finishLevelPanel->SetActive(true);
    ShowSpecialRewardOnWinPanel();
    // A level finished on an earlier visit pays nothing: its button says so.
    if (!finishedHere_ && view.finishLevelPanel)
        if (Node* caption = view.finishLevelPanel->Find("Card/nextLevelButton/Text"))
            if (auto* text = caption->GetComponent<LocalizedText>())
                text->UpdateText("nextLevel");
    LogLevelCompletedEvent(hub, currentLevel, currentLevelOfComplect);
    ShowLevelCard();
}

void GameController::ShowLevelCard() {
    // The rate panel opens over the level panel; the level card waits
    // behind it, hidden, so the two cards never show one behind the other.
    if (!view.finishLevelPanel)
        return;
    if (Node* card = view.finishLevelPanel->FindChild("Card"))
        card->SetActive(!(view.ratePanel && view.ratePanel->ActiveSelf()));
}

void GameController::CloseFinishLevelPanel() {
    if (view.finishLevelPanel)
        view.finishLevelPanel->SetActive(false);
}

void GameController::PassAllLevels() {
    LevelData& p = Progress();
    if (!LevelSolved())
        finishedHere_ = true;
    if (p.wordsStatus)
        for (auto& entry : *p.wordsStatus)
            entry.value = true;
    // Saved at once: a level passed this way must stay passed after a crash.
    hub.SaveUserData();
    OpenFinishLevelPanel();
}

void GameController::ShowSpecialRewardOnWinPanel() {
    // Doubling only makes sense for coins this visit earns.
    if (view.doubleButton)
        view.doubleButton->SetActive(finishedHere_ && IsRewardedVideoReady(hub));
}

void GameController::DoubleReward() {
    // One video at a time; none once leaving has begun.
    if (leaving_ || interstitialClosed || !finishedHere_ || doubleCalled)
        return;
    if (!IsRewardedVideoReady(hub))
        return;
    doubleCalled = true;
    CoinsComeFrom(view.doubleButton);
    hub.gameState->rewardVideoRewardedWin = false;
    // A video closed without paying clears the request in the next frame, so
    // a later shop video cannot move the level on without its reward.
    std::weak_ptr<bool> alive = alive_;
    ShowRewardedVideoThen(hub, DOUBLE_REWARD, [this, alive] {
        if (alive.lock())
            doubleVideoClosed_ = true;
    });
}

void GameController::NextLevel() {
    if (leaving_ || interstitialClosed)
        return;
    leaving_ = true;
    if (IsFirstTwoLevels()) {
        interstitialClosed = true;
        return;
    }
    std::weak_ptr<bool> alive = alive_;   // the advert may close after this screen is gone
    RequestInterstitialThen(hub, [this, alive] {
        if (alive.lock())
            interstitialClosed = true;
    });
}

void GameController::OpenRatePanel() {
    // A player who has rated or declined is not asked again.
    if (hub.userData->avoidRate)
        return;
    if (view.ratePanel)
        view.ratePanel->SetActive(true);
    ShowLevelCard();
}

void GameController::CloseRatePanel() {
    if (view.ratePanel)
        view.ratePanel->SetActive(false);
    ShowLevelCard();
}

void GameController::RateApp() {
    hub.gameEngine->Rate();
    CloseRatePanel();
}

void GameController::AvoidRate() {
    hub.gameEngine->AvoidRate();
    CloseRatePanel();
}
