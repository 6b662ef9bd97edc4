// The main screen: the daily gift offer and its doubling, rewarded videos paid
// here or elsewhere, the picture of the level play opens, and play itself.
#include <gtest/gtest.h>

#include <memory>

#include "screens/common/BaseScreenFixture.h"
#include "core/DailyGiftEngine.h"
#include "core/LevelRepair.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "screens/main/MainController.h"
#include "screens/main/MainScene.h"
#include "ui/Localization.h"
#include "ui/LocalizationManager.h"

namespace {

class MainTest : public ScreenWorld {
protected:
    // A daily gift calculator as start-up makes it when gifts are enabled.
    void GiftsEnabled() {
        auto gift = std::make_shared<DailyGiftEngine>(preferences, clock, [this](int32_t a) { hub.AddMoney(a); });
        gift->regards = {20, 30, 40};
        gift->InitDailyRegard();
        hub.dailyGiftEngine = gift;
    }
    MainController& Main() {
        MakeEngine();
        Node* root = BuildMainRoot(hub, *engine);
        root->SetActive(true);
        Frames(1);
        return *root->GetComponent<MainController>();
    }
    void Solve(int set, int level) {
        auto& entry = (*U().complectsData->Find(set))->levelsData;
        if (!entry->Contains(level))
            hub.InitLevel(set, level);
        auto* data = entry->Find(level);
        for (auto& w : *(*data)->wordsStatus)
            w.value = true;
    }
};

TEST_F(MainTest, WithDailyGiftsDisabledTheOfferNeverShowsAndVideosStillPay) {
    StartedIn("en");
    MainController& c = Main();
    EXPECT_FALSE(c.view.dailyRegardPanel->ActiveSelf());
    EXPECT_EQ(engine->TargetFrameRate(), 30);
    hub.gameState->rewardVideoRewarded = true;
    hub.gameState->rewardVideoRewardedDaily = true;
    hub.gameState->rewardedAmount = 30;
    Frames(1);
    EXPECT_EQ(U().money, 180);
    EXPECT_FALSE(hub.gameState->rewardVideoRewardedDaily);
    EXPECT_FALSE(c.view.dailyRegardPanel->ActiveSelf());
}

TEST_F(MainTest, ADueGiftIsOfferedAndCollectedOnce) {
    StartedIn("en");
    GiftsEnabled();
    MainController& c = Main();
    EXPECT_TRUE(c.view.dailyRegardPanel->ActiveSelf());
    EXPECT_EQ(c.view.regard->text, "20");
    EXPECT_EQ(c.view.daysCount->text, "1");   // "Day 1"
    Tap(Find("MainScreen/DailyRegardPanel/Card/GetGift"));
    EXPECT_FALSE(c.view.dailyRegardPanel->ActiveSelf());
    EXPECT_EQ(U().money, 170);
    c.GetGift();   // nothing is due any more
    Frames(1);
    EXPECT_EQ(U().money, 170);
    EXPECT_EQ(c.view.money->text, "170");
    EXPECT_EQ(preferences.GetInt("DaysCount", 0), 1);
}

TEST_F(MainTest, AVideoPaidOnAnotherScreenCollectsTheDueGiftOnTheFirstFrame) {
    StartedIn("en");
    GiftsEnabled();
    // The coin video of another screen paid out and its coins were credited there;
    // only the daily flag is left for this screen.
    hub.gameState->rewardVideoRewardedDaily = true;
    MainController& c = Main();
    EXPECT_FALSE(hub.gameState->rewardVideoRewardedDaily);
    EXPECT_FALSE(c.view.dailyRegardPanel->ActiveSelf());
    EXPECT_EQ(U().money, 170);
    EXPECT_FALSE(hub.dailyGiftEngine->canUserGetGift);
}

TEST_F(MainTest, DoublingPaysTheVideoAndTheGiftInTheFramesAfter) {
    StartedIn("en");
    GiftsEnabled();
    MainController& c = Main();
    Node* twice = Find("MainScreen/DailyRegardPanel/Card/DoubleDailyRegard");
    EXPECT_FALSE(c.view.dailyRegardDoubleButton->interactable);
    Frames(2);
    EXPECT_FALSE(c.view.dailyRegardDoubleButton->interactable);
    videos.ready = true;
    Frames(1);
    EXPECT_TRUE(c.view.dailyRegardDoubleButton->interactable);
    EXPECT_TRUE(c.rewardAdLoaded);
    // The video is used elsewhere: the button stays available.
    videos.ready = false;
    Frames(2);
    EXPECT_TRUE(c.view.dailyRegardDoubleButton->interactable);

    // No video at the moment of the tap: the no-video panel, the offer stays.
    Tap(twice);
    EXPECT_TRUE(c.view.noVideoPanel->ActiveSelf());
    EXPECT_TRUE(c.view.dailyRegardPanel->ActiveSelf());
    c.CloseNoVideoPanel();

    videos.ready = true;
    Tap(twice);
    ASSERT_EQ(videos.shown, (std::vector<int32_t>{20}));
    // The advertising part pays out later with the amount it was given.
    hub.gameState->rewardVideoRewarded = true;
    hub.gameState->rewardVideoRewardedDaily = true;
    hub.gameState->rewardedAmount = 20;
    Frames(1);
    EXPECT_EQ(U().money, 190);
    EXPECT_FALSE(c.view.dailyRegardPanel->ActiveSelf());
    Frames(2);
    EXPECT_EQ(U().money, 190);
}

TEST_F(MainTest, AfterASolvedLevelTheScreenShowsTheNextLevelToPlay) {
    StartedIn("en");
    Solve(0, 0);
    hub.SaveUserData();
    MainController& c = Main();
    EXPECT_EQ(U().currComplect, 0);
    EXPECT_EQ(U().currLevelOfComplect, 1);
    EXPECT_EQ(c.view.levelCaption->text, "Set 1 \u00B7 2/12");
    EXPECT_FALSE(c.AllLevelsSolved());
    ASSERT_TRUE(SavedRecord("en"));
    EXPECT_EQ(SavedRecord("en")->currLevelOfComplect, 1);
}

// The caption names the set's theme when the texts have one for it.
TEST_F(MainTest, TheCaptionShowsTheSetsThemeWhenItHasOne) {
    const std::pair<const char*, const char*> cases[] = {{"Kitchen", "Set 1 \u00B7 Kitchen \u00B7 1/12"},
                                                         {"", "Set 1 \u00B7 1/12"}};
    for (const auto& [theme, caption] : cases) {
        StartedIn("en");
        MakeEngine();
        Node* texts = engine->CreateNode("LocalizationManager");
        const std::string json = std::string(R"({"items": {"keys": ["levelComplect", "setTheme0"], "values": ["Set ", ")") +
                                 theme + R"("]}})";
        texts->AddComponent<LocalizationManager>()->LoadLocalizedText(
            std::make_shared<Localization>(Localization::FromJson(json, "test")));
        Node* root = BuildMainRoot(hub, *engine);
        root->SetActive(true);
        Frames(1);
        EXPECT_EQ(root->GetComponent<MainController>()->view.levelCaption->text, caption);
    }
}

TEST_F(MainTest, PlayOpensThePuzzleOnTheCurrentLevelAndLevelsTheLevelsScreen) {
    StartedIn("en");
    Solve(0, 0);
    MainController& c = Main();
    Tap(Find("MainScreen/Content/Play"));
    Frames(30);   // the fade-out first
    EXPECT_EQ(engine->ActiveScene(), "GAME");
    EXPECT_EQ(U().currLevelOfComplect, 1);
    EXPECT_EQ(hub.gameState->currentLevel.words.at(0).word, "S0ONE1");
    (void)c;

    Main();
    Tap(Find("MainScreen/Content/Levels"));
    Frames(30);
    EXPECT_EQ(engine->ActiveScene(), "LEVELS");
}

TEST_F(MainTest, WithEveryLevelSolvedPlayShowsTheLevelsCompletedPanel) {
    StartedIn("en");
    for (int level = 0; level < 12; ++level)
        Solve(0, level);
    hub.data = std::make_shared<GameData>();
    hub.data->complectsCount = 1;
    MainController& c = Main();
    ASSERT_TRUE(c.AllLevelsSolved());
    Tap(Find("MainScreen/Content/Play"));
    Frames(30);
    EXPECT_TRUE(c.view.levelsCompletedPanel->ActiveSelf());
    EXPECT_NE(engine->ActiveScene(), "GAME");
    Tap(Find("MainScreen/LevelsCompletedPanel/Card/LevelsCompletedOk"));
    EXPECT_FALSE(c.view.levelsCompletedPanel->ActiveSelf());
}

TEST_F(MainTest, TheBackKeyQuitsTheGame) {
    StartedIn("en");
    Main();
    PressBack();
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(MainTest, TheBackKeyClosesAnOpenPanelBeforeItQuits) {
    StartedIn("en");
    MainController& main = Main();
    for (Node* panel : {main.view.levelsCompletedPanel, main.view.settingsPanel}) {
        SCOPED_TRACE(panel->Name());
        panel->SetActive(true);
        PressBack();
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_FALSE(engine->QuitRequested());
    }
    PressBack();
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
