/*
 * Runs the main menu: it offers the daily gift, prepares the player's current set and level, shows
 * that level's picture and leads on to the game or the list of levels. Start works in a fixed
 * order, since creating missing progress and moving to the next level both decide what the caption
 * and picture show. Update waits for a rewarded video to become ready and for its reward flag,
 * which completes a doubled gift. Whether all levels are solved is worked out once in Start, and
 * Play relies on it.
 */
#include "screens/main/MainController.h"

#include <exception>
#include <string>

#include "core/DailyGiftEngine.h"
#include "core/Game.h"
#include "core/GameHub.h"
#include "core/LevelRepair.h"
#include "core/UserDataProperties.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/services/Preferences.h"
#include "rules/GameEngine.h"
#include "screens/common/BaseAdverts.h"
#include "screens/common/SetTheme.h"
#include "ui/LocalizationManager.h"

namespace {

constexpr int PICTURE_MAX_SIDE = 1024;

}  // namespace

void MainController::Start() {
    OnStart();
    GetEngine().SetTargetFrameRate(TARGET_FRAME_RATE);

    // The panel is filled only while a gift can be collected.
    if (auto gift = hub.dailyGiftEngine; gift && gift->canUserGetGift) {
        if (view.dailyRegardPanel)
            view.dailyRegardPanel->SetActive(true);
        if (view.regard)
            view.regard->text = std::to_string(gift->GetRegard());
        // Today's gift is day 1 of a new run, day 2 the day after, ...
        if (view.daysCount)
            view.daysCount->text = std::to_string(gift->daysCount + 1);
    }

    if (UserData* u = hub.userData.get()) {
        if (!u->complectsData || !u->complectsData->Contains(u->currComplect))
            hub.InitComplect(u->currComplect);
        // Looked up after InitComplect, so a set that was just created is found. An entry can
        // exist without a value, which is why has_value is checked as well as the pointer.
        const auto* complect = u->complectsData ? u->complectsData->Find(u->currComplect) : nullptr;
        const bool hasLevel = complect && complect->has_value() && (*complect)->levelsData &&
                              (*complect)->levelsData->Contains(u->currLevelOfComplect);
        if (!hasLevel)
            hub.InitLevel(u->currComplect, u->currLevelOfComplect);
        // Has to run before ShowPicture, which reads the current set and level. Without a game
        // engine nothing moves.
        const bool moved = hub.gameEngine && hub.gameEngine->NextLevel();
        // Solved and nowhere to go: every level there is has been played.
        allSolved_ = !moved && CurrentLevelSolved();
        ShowPicture();
    }

    if (IPreferences* preferences = hub.platform.preferences)
        ChooseLanguageRadioButton(preferences->GetString(Game::LANG_KEY, ""));
    // Keeps what the initialisation and the move to the next level changed.
    hub.SaveUserData();
}

// Needs hub.userData to be set; Start calls it inside its own check. Missing progress counts as
// unsolved, so Play still opens the level.
bool MainController::CurrentLevelSolved() const {
    const UserData& u = *hub.userData;
    const auto* complect = u.complectsData ? u.complectsData->Find(u.currComplect) : nullptr;
    if (!complect || !complect->has_value() || !(*complect)->levelsData)
        return false;
    const auto* level = (*complect)->levelsData->Find(u.currLevelOfComplect);
    return level && level->has_value() && IsLevelSolved(**level);
}

void MainController::ShowPicture() {
    const UserData& u = *hub.userData;
    if (view.levelCaption) {
        // Kept when there is no localization manager or its text is missing or empty.
        std::string set = "Set ";
        if (LocalizationManager::instance)
            if (auto text = LocalizationManager::instance->GetLocalizedValue("levelComplect"); text && !text->empty())
                set = *text;
        // "Set 3 · Kitchen · 5/12", or "Set 3 · 5/12" for a set without a theme.
        std::string caption = set + std::to_string(u.currComplect + 1) + " \u00B7 ";
        // Both indexes are stored from 0, so set 2 and level 4 appear as "Set 3" and "5".
        if (const std::string theme = SetTheme(u.currComplect); !theme.empty())
            caption += theme + " \u00B7 ";
        view.levelCaption->text =
            caption + std::to_string(u.currLevelOfComplect + 1) + "/" + std::to_string(LEVELS_PER_SET);
    }
    if (!view.playImage)
        return;
    const std::string name = LevelPictureName(u.currComplect, u.currLevelOfComplect);
    AssetArchive* archive = hub.gameState->currentLevelAssets.get();
    if (!archive) {
        Log::Error("No level set is loaded; the picture " + name + " cannot be shown");
        return;
    }
    try {
        Sprite picture = GetEngine().LoadSprite(name, archive->LoadBytes(name), PICTURE_MAX_SIDE);
        // A handle of 0 means decoding failed; the image then keeps the sprite it had.
        if (picture.Handle() != 0)
            view.playImage->sprite = picture;
        else
            Log::Error("The picture " + name + " could not be decoded");
    } catch (const std::exception& e) {
        // A damaged set keeps the frame empty; the screen still works.
        Log::Error(std::string("The picture could not be loaded: ") + e.what());
    }
}

void MainController::Update() {
    OnUpdate();

    // Once a video has been seen ready the flag stays set and the service is no longer asked here,
    // so DoubleDailyRegard checks again when tapped.
    if (!rewardAdLoaded && IsRewardedVideoReady(hub))
        rewardAdLoaded = true;
    if (rewardAdLoaded && view.dailyRegardDoubleButton && !view.dailyRegardDoubleButton->interactable) {
        view.dailyRegardDoubleButton->interactable = true;
        view.dailyRegardDoubleButton->GetNode().alpha = 1;
    }

    GameState& state = *hub.gameState;
    // The flag is cleared even if no gift could be collected; otherwise this block would run again
    // in the next frame.
    if (state.rewardVideoRewardedDaily) {
        // The gift may have been collected by now, so it is paid only while it is still available.
        if (auto gift = hub.dailyGiftEngine; gift && gift->canUserGetGift)
            gift->GetGift();
        state.rewardVideoRewardedDaily = false;
        if (view.dailyRegardPanel)
            view.dailyRegardPanel->SetActive(false);
    }
}

void MainController::GetGift() {
    PlayButtonSound();
    // Set before GetGift pays and while the panel is still active. Without a panel there is no
    // source node.
    CoinsComeFrom(view.dailyRegardPanel ? view.dailyRegardPanel->Find("Card/Amount") : nullptr);
    if (auto gift = hub.dailyGiftEngine) {
        const int paid = gift->GetGift();
        Log::Info("Daily gift collected: " + std::to_string(paid));
    }
    if (view.dailyRegardPanel)
        view.dailyRegardPanel->SetActive(false);
}

void MainController::DoubleDailyRegard() {
    PlayButtonSound();
    if (!IsRewardedVideoReady(hub)) {
        OpenNoVideoPanel();
        return;
    }
    CoinsComeFrom(view.dailyRegardPanel ? view.dailyRegardPanel->Find("Card/Amount") : nullptr);
    // The gift itself is not collected here. Update does that once rewardVideoRewardedDaily is
    // set, so a video that brings no reward leaves the gift available.
    ShowRewardedVideoFor(hub, hub.dailyGiftEngine ? hub.dailyGiftEngine->GetRegard() : 0);
}

void MainController::LoadLevel() {
    PlayButtonSound();
    // Opens the list of levels; LoadGame is the one that enters a level.
    LoadScene(LEVELS_SCENE);
}

void MainController::LoadGame() {
    PlayButtonSound();
    if (UserData* u = hub.userData.get()) {
        // The level is taken first: making a set current may move to its level 0.
        const int32_t level = u->currLevelOfComplect;
        SetCurrentComplect(hub, u->currComplect);
        // Puts back the level taken above, so the game opens the one shown in the caption.
        SetCurrentLevelOfComplect(hub, level);
    }
    LoadScene(GAME_SCENE);
}

void MainController::Play() {
    if (allSolved_) {
        // Played only on this branch, since LoadGame plays the sound itself.
        PlayButtonSound();
        OpenLevelsCompletedPanel();
        return;
    }
    LoadGame();
}

void MainController::OpenLevelsCompletedPanel() {
    if (view.levelsCompletedPanel)
        view.levelsCompletedPanel->SetActive(true);
}

void MainController::CloseLevelsCompletedPanel() {
    PlayButtonSound();
    if (view.levelsCompletedPanel)
        view.levelsCompletedPanel->SetActive(false);
}

void MainController::Back() { QuitGame(); }

bool MainController::CloseTopPanel() {
    // The common panels go first, and the completed-levels panel is considered only when none of
    // them was closed.
    if (BaseControllerCore::CloseTopPanel())
        return true;
    // The result false tells the caller that nothing was closed.
    if (!view.levelsCompletedPanel || !view.levelsCompletedPanel->ActiveSelf())
        return false;
    CloseLevelsCompletedPanel();
    return true;
}
