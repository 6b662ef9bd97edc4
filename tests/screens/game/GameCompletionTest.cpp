// Finishing levels and using hints: the 40 coins and what may not pay them
// twice, the doubled reward, the next level or the levels screen, the rate
// panel, and each hint with its price.

#include "GameTestSupport.h"
#include "ads/ScriptedAds.h"

using namespace GameScreenTest;

namespace {

class GameCompletionTest : public GameScreen {};

TEST_F(GameCompletionTest, NextLevelPaysFortyOnceAndLoadsTheNextLevel) {
    PlayCrossingPair(3);
    EXPECT_EQ(U().money, 500);   // nothing for the words themselves
    game->NextLevel();
    game->NextLevel();           // a second tap while leaving
    game->DoubleReward();
    game->Back();
    Frames(1);
    EXPECT_EQ(U().money, 540);
    Frames(30);
    EXPECT_EQ(engine->ActiveScene(), "GAME");
    EXPECT_EQ(U().currLevelOfComplect, 0);   // the first level of the set not yet finished
    EXPECT_EQ(SavedRecord()->money, 540);
}

TEST_F(GameCompletionTest, TheLastLevelOfASetLeadsToTheLevelsScreen) {
    PlayCrossingPair(11);
    for (int l = 0; l < 11; ++l)
        (*U().complectsData->Find(1))->levelsData->Set(l, GameTest::LevelWith({true, true}, {3, 3}));
    game->NextLevel();
    Frames(30);
    EXPECT_EQ(engine->ActiveScene(), "LEVELS");
    EXPECT_EQ(U().money, 540);
}

TEST_F(GameCompletionTest, ALevelFinishedBeforeThisVisitPaysNothing) {
    Open(1, 2, std::vector<LevelLayout>(12, CrossingPair()), [](LevelData& p) {
        for (auto& e : *p.wordsStatus)
            e.value = true;
    });
    ASSERT_TRUE(Shows(V().finishLevelPanel));
    game->NextLevel();
    Frames(30);
    EXPECT_EQ(U().money, 500);
}

TEST_F(GameCompletionTest, TheDoubledRewardPaysEightyInAll) {
    PlayCrossingPair(3);
    game->doubleCalled = true;   // as DoubleReward leaves it while the video shows
    // The video pays: the common step credits its 80 coins, this screen moves on.
    hub.gameState->rewardVideoRewarded = true;
    hub.gameState->rewardedAmount = 80;
    hub.gameState->rewardVideoRewardedWin = true;
    Frames(30);
    EXPECT_EQ(U().money, 580);
    EXPECT_EQ(engine->ActiveScene(), "GAME");
    EXPECT_NE(U().currLevelOfComplect, 3);
}

TEST_F(GameCompletionTest, AShopVideoWithoutADoublingRequestDoesNotChangeTheLevel) {
    PlayCrossingPair(3);
    hub.gameState->rewardVideoRewarded = true;
    hub.gameState->rewardedAmount = 30;
    hub.gameState->rewardVideoRewardedWin = true;
    Frames(30);
    EXPECT_EQ(U().money, 530);
    EXPECT_TRUE(Shows(V().finishLevelPanel));
    EXPECT_FALSE(hub.gameState->rewardVideoRewardedWin);
}

TEST_F(GameCompletionTest, TheRatePanelComesOnEverySixthLevelUntilThePlayerAnswers) {
    struct Case {
        int level;
        bool avoidRate;
        bool shown;
    };
    for (Case k : {Case{4, false, false}, Case{5, false, true}, Case{11, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(k.level);
        U().avoidRate = k.avoidRate;
        PlayCrossingPair(k.level);
        EXPECT_EQ(Shows(V().ratePanel), k.shown);
    }
    game->AvoidRate();
    EXPECT_TRUE(U().avoidRate);
    EXPECT_FALSE(Shows(V().ratePanel));
}

// The back key on a panel of the puzzle closes that panel and stays on the
// level; only a second press leaves for the levels screen.
TEST_F(GameCompletionTest, BackKeyClosesThePanelOnTopBeforeLeavingTheLevel) {
    struct Case {
        const char* name;
        std::function<Node*()> open;   // opens the panel, returns it
        bool levelPanelStays;
    };
    const Case cases[] = {
        {"the rate panel over the level panel",
         [this] {
             PlayCrossingPair(5);
             return V().ratePanel;
         },
         true},
        {"the hint panel",
         [this] {
             Open(1, 3, std::vector<LevelLayout>(12, CrossingPair()));
             TapCell(2, 2);
             Frames(1);
             game->OpenHintPanel();
             return V().hintPanel;
         },
         false},
        {"the enlarged picture",
         [this] {
             Open(1, 3, std::vector<LevelLayout>(12, CrossingPair()));
             game->OpenImageScale();
             return V().scaleImageView;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* panel = c.open();
        ASSERT_TRUE(Shows(panel));
        PressBack();
        Seconds(1);
        EXPECT_FALSE(Shows(panel));
        EXPECT_EQ(Shows(V().finishLevelPanel), c.levelPanelStays);
        EXPECT_EQ(engine->ActiveScene(), "GAME");
        EXPECT_FALSE(U().avoidRate);   // closing is no answer to the rating request
        PressBack();
        Seconds(1);
        EXPECT_EQ(engine->ActiveScene(), "LEVELS");
    }
}

// A panel's card as the player sees it: what it shows stacked from its title
// down with small, even gaps and no empty stretch, and the card centred.
void ExpectTightCentredCard(Engine& engine, Node* card) {
    engine.ApplyLayout();
    const Rect box = card->CanvasRect();
    const Vec2 canvas = engine.CanvasSize();
    EXPECT_NEAR(box.x + box.w / 2, canvas.x / 2, 1);
    EXPECT_NEAR(box.y + box.h / 2, canvas.y / 2, 1);
    float above = box.y;
    std::vector<float> gaps;
    for (size_t i = 0; i < card->ChildCount(); ++i) {
        Node* part = card->Child(i);
        if (!part->ActiveSelf())
            continue;
        const Rect r = part->CanvasRect();
        EXPECT_GE(r.x, box.x) << part->Name();
        EXPECT_LE(r.x + r.w, box.x + box.w) << part->Name();
        gaps.push_back(r.y - above);
        above = r.y + r.h;
    }
    ASSERT_GE(gaps.size(), 3u);
    EXPECT_LE(gaps.front(), 60) << "above the title";
    for (size_t i = 1; i < gaps.size(); ++i) {
        EXPECT_GE(gaps[i], 0) << "overlap before part " << i;
        EXPECT_LE(gaps[i], 40) << "gap before part " << i;
    }
    EXPECT_LE(box.y + box.h - above, 80) << "below the last part";
}

TEST_F(GameCompletionTest, TheLevelAndRatePanelsAreTightCentredStacks) {
    PlayCrossingPair(5);
    Node* levelCard = V().finishLevelPanel->FindChild("Card");
    // The rate panel opens over the level panel, whose card waits hidden.
    ASSERT_TRUE(Shows(V().ratePanel));
    EXPECT_FALSE(levelCard->ActiveSelf());
    ExpectTightCentredCard(*engine, V().ratePanel->FindChild("Card"));
    game->CloseRatePanel();
    EXPECT_TRUE(levelCard->ActiveSelf());
    for (bool doubling : {true, false}) {
        SCOPED_TRACE(doubling ? "with the doubling button" : "without it");
        V().doubleButton->SetActive(doubling);
        ExpectTightCentredCard(*engine, levelCard);
    }
}

TEST_F(GameCompletionTest, TheLevelPanelOpensOnceAndTheCompletionIsLoggedOnce) {
    PlayCrossingPair(3);
    game->UpdateGrid();
    game->CloseFinishPanel();
    game->PassAllLevels();
    EXPECT_TRUE(Shows(V().finishLevelPanel));
    EXPECT_EQ(CountLogged("All Passed"), 0);
}

// ---- hints ----

class GameHintTest : public GameScreen {
protected:
    void SetUp() override {
        GameScreen::SetUp();
        Open(1, 4, {{}, {}, {}, {}, {{"CAT", 2, 2, true}, {"TOOT", 2, 4, false}, {"ZOO", 8, 0, true}}});
        TapCell(2, 2);
        Frames(1);
    }
    int ButtonWith(const std::string& letter, bool used) {
        for (size_t i = 0; i < 14; ++i) {
            const auto& rec = game->puzzle.Words().at(0).slots;
            const bool isUsed = std::find(rec.begin(), rec.end(), static_cast<int32_t>(i)) != rec.end();
            if (V().letterTexts[i]->text == letter && isUsed == used)
                return static_cast<int>(i);
        }
        return -1;
    }
    bool Hidden(int i) { return V().letters[static_cast<size_t>(i)]->GetNode().GetComponent<Animator>()->GetBool("hide"); }
    bool Opened(int w, int k) { return (*LevelEntry(1, 4)->openedLetters->Find(w)).value()[k]; }
    // A letter typed by hand even when the pool lacks it: a button is relabelled.
    void Put(const std::string& letter) {
        if (!TapLetter(letter)) {
            for (size_t i = 0; i < 14; ++i)
                if (V().letterTexts[i]->text != "C" && V().letterTexts[i]->text != "A" && V().letterTexts[i]->text != "T" &&
                    V().letters[i]->interactable) {
                    V().letterTexts[i]->text = letter;
                    break;
                }
            ASSERT_TRUE(TapLetter(letter));
        }
    }
};

TEST_F(GameHintTest, OpenLetterReplacesAWrongFirstLetter) {
    Put("X");
    const int x = ButtonWith("X", true);
    game->OpenLetter();
    EXPECT_EQ(game->GetAnswer(), "C**");
    EXPECT_TRUE(Locked(2, 2));
    EXPECT_FALSE(Hidden(x));
    EXPECT_TRUE(Hidden(ButtonWith("C", true)));
    EXPECT_FALSE(V().letters[static_cast<size_t>(ButtonWith("C", true))]->interactable);
    EXPECT_EQ(U().money, 450);
    EXPECT_TRUE(Opened(0, 0));
    EXPECT_EQ(SavedRecord()->money, 450);
}

TEST_F(GameHintTest, OpenLetterTakesTheFirstDifferingPosition) {
    Spell("C");
    Spell("T");
    ASSERT_EQ(game->GetAnswer(), "CT*");
    const int t = ButtonWith("T", true);
    game->OpenLetter();
    EXPECT_EQ(game->GetAnswer(), "CA*");
    EXPECT_TRUE(Locked(2, 3));
    EXPECT_FALSE(Locked(2, 2));
    EXPECT_FALSE(Hidden(t));
    EXPECT_TRUE(Opened(0, 1));
}

TEST_F(GameHintTest, OpenLetterMovesTheOnlyMatchingLetterFromAWrongCell) {
    // One C button only, placed in the second cell; an A in the first.
    bool first = true;
    for (size_t i = 0; i < 14; ++i)
        if (V().letterTexts[i]->text == "C") {
            if (!first)
                V().letterTexts[i]->text = "Q";
            first = false;
        }
    Spell("A");
    Spell("C");
    ASSERT_EQ(game->GetAnswer(), "AC*");
    const int c = ButtonWith("C", true);
    game->OpenLetter();
    EXPECT_EQ(game->GetAnswer(), "C**");
    EXPECT_TRUE(Locked(2, 2));
    EXPECT_EQ(game->puzzle.Words().at(0).slots.at(0), c);   // its button goes with it
    EXPECT_EQ(game->puzzle.Words().at(0).slots.at(1), -1);
    EXPECT_TRUE(Hidden(c));
    EXPECT_EQ(U().money, 450);
}

TEST_F(GameHintTest, ALetterLockedByAHintStaysWhenItsButtonIsTappedAgain) {
    game->OpenLetter();
    const int c = ButtonWith("C", true);
    ASSERT_GE(c, 0);
    V().letters[static_cast<size_t>(c)]->interactable = true;   // even if a tap reached it
    V().letters[static_cast<size_t>(c)]->Click();
    EXPECT_EQ(game->GetAnswer(), "C**");
}

TEST_F(GameHintTest, OpenLetterThatSolvesTheWordChargesAfterSolving) {
    Spell("CA");
    game->OpenLetter();
    EXPECT_TRUE(LevelEntry(1, 4)->wordsStatus->At(0));
    EXPECT_TRUE(Shows(V().finishPanel));
    EXPECT_EQ(U().money, 450);
}

TEST_F(GameHintTest, PaidHintsNeedTheirPriceExactly) {
    struct Case {
        int money;
        std::function<void(GameController&)> hint;
        int left;
    };
    const Case cases[] = {
        {49, [](GameController& g) { g.OpenLetter(); }, 49},
        {50, [](GameController& g) { g.OpenLetter(); }, 0},
        {99, [](GameController& g) { g.RemoveLetters(false); }, 99},
        {100, [](GameController& g) { g.RemoveLetters(false); }, 0},
        {199, [](GameController& g) { g.GuessTheWord(); }, 199},
        {200, [](GameController& g) { g.GuessTheWord(); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.money);
        U().money = k.money;
        V().shopPanel->SetActive(false);
        k.hint(*game);
        EXPECT_EQ(U().money, k.left);
        EXPECT_EQ(Shows(V().shopPanel), k.left == k.money);
        game->CloseShop();
    }
}

TEST_F(GameHintTest, RemoveLettersKeepsOneButtonPerLetterAndASecondRequestIsFree) {
    TapCell(3, 4);   // TOOT, down: the O twice, the T twice
    Frames(1);
    game->RemoveLetters(false);
    std::vector<std::string> kept;
    for (size_t i = 0; i < 14; ++i)
        if (!Hidden(static_cast<int>(i)))
            kept.push_back(V().letterTexts[i]->text);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"O", "O", "T", "T"}));
    EXPECT_EQ(U().money, 400);
    EXPECT_TRUE(LevelEntry(1, 4)->hidedLetters->At(1));
    game->RemoveLetters(false);
    EXPECT_EQ(U().money, 400);
}

TEST_F(GameHintTest, GuessTheWordKeepsLockedLettersAndSolves) {
    TapCell(3, 4);
    Frames(1);
    game->OpenLetter();   // T at the top, locked
    ASSERT_EQ(U().money, 450);
    game->GuessTheWord();
    EXPECT_TRUE(LevelEntry(1, 4)->wordsStatus->At(1));
    EXPECT_EQ(U().money, 250);
    for (int r = 2; r <= 5; ++r)
        EXPECT_TRUE(Locked(r, 4));
}

}  // namespace

// ---- with the advert scheduler on a scripted provider ----

class GameAdvertsTest : public GameCompletionTest {
protected:
    void SetUp() override {
        GameCompletionTest::SetUp();
        AdvertSettings settings;
        settings.bannerUnitId = "banner";
        settings.interstitialUnitId = "interstitial";
        settings.rewardedVideoUnitId = "video";
        Node* node = engine->CreateNode("AdEngine");
        engine->KeepAcrossLoads(node);
        hub.adEngine = node->AddComponent<AdEngine>(hub, provider, settings, clock);
        Seconds(3);   // the scheduler creates its adverts after a wait
        Video().loaded = true;
    }
    void TearDown() override {
        hub.adEngine = nullptr;
        GameCompletionTest::TearDown();
    }
    ScriptedAdRecord& Video() {
        for (auto it = provider->created.rbegin(); it != provider->created.rend(); ++it)
            if ((*it)->kind == "video")
                return **it;
        throw std::runtime_error("no video");
    }
    RewardedAd& Ad() { return *hub.adEngine->rewardedAd; }

    std::shared_ptr<ScriptedAds> provider = std::make_shared<ScriptedAds>();
    std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>();
};

TEST_F(GameAdvertsTest, ADoublingVideoClosedUnpaidLeavesTheLevelToALaterShopVideo) {
    PlayCrossingPair(3);
    ASSERT_TRUE(Shows(V().doubleButton));
    game->DoubleReward();
    EXPECT_TRUE(game->doubleCalled);
    EXPECT_EQ(Video().shows, 1);
    Ad().onAdClosed(Ad());   // closed before it paid
    Frames(2);
    EXPECT_FALSE(game->doubleCalled);
    // A video from the shop pays its 30 coins and leaves the level as it is.
    hub.gameState->rewardVideoRewarded = true;
    hub.gameState->rewardedAmount = 30;
    hub.gameState->rewardVideoRewardedWin = true;
    Frames(30);
    EXPECT_EQ(U().money, 530);
    EXPECT_EQ(engine->ActiveScene(), "GAME");
    EXPECT_TRUE(Shows(V().finishLevelPanel));
}

TEST_F(GameAdvertsTest, APaidDoublingVideoPaysEightyAndMovesOn) {
    PlayCrossingPair(3);
    game->DoubleReward();
    game->DoubleReward();   // a second tap shows no second video
    EXPECT_EQ(Video().shows, 1);
    Ad().onUserEarnedReward(Ad(), AdReward{});
    Ad().onAdClosed(Ad());
    Frames(30);
    EXPECT_EQ(U().money, 580);
    EXPECT_NE(U().currLevelOfComplect, 3);
}

TEST_F(GameAdvertsTest, NoDoublingVideoMeansNoRequest) {
    Video().loaded = false;
    PlayCrossingPair(3);
    EXPECT_FALSE(Shows(V().doubleButton));
    game->DoubleReward();
    EXPECT_FALSE(game->doubleCalled);
}

TEST_F(GameAdvertsTest, TheFirstTwoLevelsOfSetZeroLeaveWithoutAnInterstitial) {
    auto interstitial = [&]() -> ScriptedAdRecord& {
        for (auto it = provider->created.rbegin(); it != provider->created.rend(); ++it)
            if ((*it)->kind == "interstitial")
                return **it;
        throw std::runtime_error("no interstitial");
    };
    interstitial().loaded = true;
    clock->now = 10000;   // well past the throttle
    struct Case {
        int set, level;
        int shows;
    };
    int before = 0;
    for (Case k : {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 3, 1}}) {
        SCOPED_TRACE(std::to_string(k.set) + "/" + std::to_string(k.level));
        U().tutorial1Passed = U().tutorial2Passed = true;
        Open(k.set, k.level, std::vector<LevelLayout>(12, CrossingPair()));
        game->Back();
        EXPECT_EQ(interstitial().shows - before, k.shows);
        before = interstitial().shows;
        hub.adEngine->time = 0;
    }
}

namespace {

// A letter opened by the hint that fills the level's last empty cell: the word
// is solved like any other (its star, its toast, then the level), not passed
// over as a board whose every cell happens to be locked.
TEST_F(GameCompletionTest, AnOpenedLetterThatCompletesTheLevelSolvesItsWord) {
    Open(1, 0, {{{"CAT", 2, 2, true, {0, 1}}}});
    const int32_t stars = U().scores;
    TapCell(2, 4);
    Frames(1);
    game->OpenLetter();
    EXPECT_EQ(Solved(1, 0), (std::vector<bool>{true}));
    EXPECT_EQ(U().scores, stars + 1);
    EXPECT_TRUE(Shows(V().finishPanel));
    EXPECT_FALSE(Logged("All Passed"));
    Seconds(1.2);
    EXPECT_TRUE(Shows(V().finishLevelPanel));
}

}  // namespace
