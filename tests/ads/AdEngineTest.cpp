// The advert scheduler with a scripted provider: the interstitial throttle on
// a clock the test sets, the load routines' 1 s and 10 s waits in engine
// frames, adverts switched off, and the rewarded video's flags and amounts.
#include "ScriptedAds.h"

namespace {

// The clock starts well above zero, so the windows must be counted from the scheduler's start. At
// step 0 the clock already reads 1000, more than both 120 and 300, and a throttle measured from
// zero would wrongly show an advert there.
constexpr double START = 1000;  // game-clock seconds when the scheduler starts

// One request at a set moment. The returned value and the showing are kept apart because they can
// differ: with no interstitial loaded, a request outside the window returns true although nothing
// appears.
struct ThrottleStep {
    double at;           // seconds after the start
    bool loaded;         // an interstitial is loaded
    bool result;
    bool shown;
};

struct ThrottleCase {
    const char* name;
    std::vector<ThrottleStep> steps;
};

class AdEngineTest : public AdEngineWorld {};

// Each case is a timeline played against its own scheduler. In the second one an advert shown at
// 120 blocks requests until 120 + 300 = 420, so 419.9 is refused and 420 shows. In the third, the
// request at 150 finds nothing loaded and shows nothing, so the one at 151 is still allowed.
TEST_F(AdEngineTest, InterstitialThrottle) {
    const std::vector<ThrottleCase> cases = {
        {"nothing in the first 120 s, then one",
         {{0, true, false, false}, {119.9, true, false, false}, {120, true, true, true}}},
        {"nothing within 300 s of a shown one",
         {{120, true, true, true}, {200, true, false, false}, {419.9, true, false, false}, {420, true, true, true}}},
        {"a request that showed nothing does not move the clock",
         {{150, false, true, false}, {151, true, true, true}}},
        {"adverts on but none loaded: at once, true",
         {{500, false, true, false}, {900, false, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock goes back before Make, because the scheduler's start is the moment its first
        // window counts from. The new provider makes the advert records begin empty for this case.
        clock->now = START;
        provider = std::make_shared<ScriptedAds>();
        AdEngine& engineUnderTest = Make();
        // This passes the 1 s wait before the first load, so that there is an interstitial whose
        // loaded flag the steps can set. The throttle's time is set separately, through the clock.
        Seconds(1.1);
        ASSERT_TRUE(engineUnderTest.interstitial);
        int shows = 0;
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.at);
            clock->now = START + step.at;
            Latest("interstitial").loaded = step.loaded;
            int ran = 0;
            EXPECT_EQ(engineUnderTest.RequestInterstitial([&ran] { ++ran; }), step.result);
            shows += step.shown;
            // The total is compared, not just this step's show. No advert is closed during a case,
            // so the same record collects them: the second case ends with 2, from the steps at 120
            // and 420.
            EXPECT_EQ(Latest("interstitial").shows, shows);
            // Shown: the action waits for the close; otherwise it ran at once.
            EXPECT_EQ(ran, step.shown ? 0 : 1);
        }
        // The scheduler is removed and the frame finished before the next case makes another one
        // in the same engine.
        engineUnderTest.GetNode().Destroy();
        engine.FinishFrame();
    }
}

// Follows two actions through one shown interstitial. The first waits for the close, while the
// second is refused by the 300 s window and runs at once. The close must then run the first
// without running the second again.
TEST_F(AdEngineTest, EveryActionRunsOnceAndTheShownOneAtItsClose) {
    clock->now = START;
    AdEngine& a = Make();
    Seconds(1.1);
    clock->now = START + 130;
    Latest("interstitial").loaded = true;
    int first = 0, second = 0;
    EXPECT_TRUE(a.RequestInterstitial([&] { ++first; }));
    EXPECT_EQ(first, 0);
    // A second request while the first is on the screen runs at once.
    EXPECT_FALSE(a.RequestInterstitial([&] { ++second; }));
    EXPECT_EQ(second, 1);

    // The reference is taken before the close, since Latest gives the replacement once that has
    // been created. It is needed below to see what became of the old advert.
    ScriptedAdRecord& shown = Latest("interstitial");
    // The test plays the provider's part by calling the close handler itself.
    a.interstitial->onAdClosed(*a.interstitial);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Count("onInterstitialClosed"), 1);

    // A new interstitial 1 s after the close, the old one destroyed first.
    Seconds(0.9);
    EXPECT_EQ(provider->Count("interstitial"), 1);
    // 0.9 s and then 0.2 s put the check on both sides of the 1 s wait: still one interstitial at
    // 0.9 s, two at 1.1 s.
    Seconds(0.2);
    EXPECT_EQ(provider->Count("interstitial"), 2);
    EXPECT_TRUE(shown.destroyed);
    EXPECT_TRUE(shown.deleted);
    EXPECT_EQ(Latest("interstitial").loads.size(), 1u);
}

// A waiting action belongs to the screen that asked for it. When another scene is loaded before
// the close, the action is dropped, but the close must still lead to a new interstitial.
TEST_F(AdEngineTest, ActionOfAScreenThatIsGoneDoesNotRun) {
    engine.RegisterScene("LEVELS", [](Engine& e) { e.CreateNode("LevelsScreen"); });
    clock->now = START;
    AdEngine& a = Make();
    Seconds(1.1);
    clock->now = START + 130;
    Latest("interstitial").loaded = true;
    int ran = 0;
    EXPECT_TRUE(a.RequestInterstitial([&] { ++ran; }));
    engine.LoadSceneNow("LEVELS");
    // The scheduler has to survive the scene load. Without this check a scheduler that had gone
    // with the old scene would leave the reference invalid for the lines below.
    ASSERT_EQ(engine.Root().FindChild("AdEngine"), &a.GetNode());
    a.interstitial->onAdClosed(*a.interstitial);
    EXPECT_EQ(ran, 0);
    Seconds(1.1);
    EXPECT_EQ(provider->Count("interstitial"), 2);
}

// The provider is initialized straight away, but the banner, the interstitial and the video are
// created only after 1 s: none at 0.9 s, all three at 1.1 s.
TEST_F(AdEngineTest, FirstLoadsWaitOneSecond) {
    AdEngine& a = Make();
    EXPECT_EQ(provider->initializations, 1);
    Seconds(0.9);
    EXPECT_TRUE(provider->created.empty());
    Seconds(0.2);
    ASSERT_EQ(provider->created.size(), 3u);

    ScriptedAdRecord& banner = Latest("banner");
    EXPECT_EQ(banner.unitId, "banner-unit");
    ASSERT_EQ(banner.loads.size(), 1u);
    // The test device list goes with the banner's request; the interstitial's request is checked
    // below to carry none.
    EXPECT_EQ(banner.loads[0].testDevices, std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
    EXPECT_FALSE(banner.visible);  // hidden until the puzzle screen shows it
    EXPECT_EQ(Latest("interstitial").unitId, "interstitial-unit");
    EXPECT_TRUE(Latest("interstitial").loads.at(0).testDevices.empty());
    EXPECT_EQ(Latest("video").unitId, "video-unit");
    EXPECT_EQ(Latest("video").loads.size(), 1u);

    a.ShowBanner();
    EXPECT_TRUE(banner.visible);
    EXPECT_EQ(Count("Show banner"), 1);
    a.HideBanner();
    EXPECT_FALSE(banner.visible);
}

// The three kinds fail one after another in the same scheduler, so counts are compared with the
// value before each failure. Nothing may happen by 9.9 s, and the retry must have come by 10.1 s.
TEST_F(AdEngineTest, FailedLoadsAreLoggedAndRetriedAfterTenSeconds) {
    struct Case {
        const char* kind;
        const char* logged;
        bool newObject;  // a banner is loaded again, the others replaced
    };
    const std::vector<Case> cases = {
        {"interstitial", "error: Interstitial failed to load: no fill", true},
        {"video", "error: Rewarded video failed to load: no fill", true},
        {"banner", "error: Banner failed to load: no fill", false},
    };
    AdEngine& a = Make();
    Seconds(1.1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ScriptedAdRecord& failed = Latest(c.kind);
        const int before = provider->Count(c.kind);
        // The three adverts are held by pointers of different types, so each is cast to the common
        // base to let one call report the failure for whichever kind the case names.
        AdObject* object = c.kind == std::string("interstitial") ? static_cast<AdObject*>(a.interstitial.get())
                           : c.kind == std::string("video")      ? static_cast<AdObject*>(a.rewardedAd.get())
                                                                 : static_cast<AdObject*>(a.bannerView.get());
        object->onAdFailedToLoad(*object, AdError{"no fill"});
        EXPECT_EQ(Count(c.logged), 1);
        Seconds(9.9);
        EXPECT_EQ(provider->Count(c.kind), before);
        EXPECT_EQ(failed.loads.size(), 1u);
        Seconds(0.2);
        if (c.newObject) {
            EXPECT_EQ(provider->Count(c.kind), before + 1);
            EXPECT_EQ(Latest(c.kind).loads.size(), 1u);
        } else {
            EXPECT_EQ(provider->Count(c.kind), before);
            // The banner keeps its object, so the retry is the second load on the same record,
            // whereas a replaced advert has one load on a new record.
            EXPECT_EQ(failed.loads.size(), 2u);
        }
    }
    // A banner that loaded is not asked again.
    Latest("banner").loaded = true;
    // The banner already counts as loaded when this failure arrives. After the 10 s wait its loads
    // are still 2, the first one and the retry from the loop above.
    a.bannerView->onAdFailedToLoad(*a.bannerView, AdError{"late"});
    Seconds(10.1);
    EXPECT_EQ(Latest("banner").loads.size(), 2u);
}

TEST_F(AdEngineTest, AvoidAdSwitchesOffBannerAndInterstitialButNotVideos) {
    clock->now = START;
    AdEngine& a = Make(/*avoidAd=*/true);
    // 30 s is longer than both the 1 s first wait and the 10 s retry, so a banner or interstitial
    // that was merely delayed would have appeared by now.
    Seconds(30);
    EXPECT_EQ(provider->Count("banner"), 0);
    EXPECT_EQ(provider->Count("interstitial"), 0);
    EXPECT_EQ(provider->Count("video"), 1);

    // No banner was created here, so both calls must cope with its absence.
    a.ShowBanner();
    a.HideBanner();
    EXPECT_EQ(Count("Show banner"), 0);

    clock->now = START + 200;
    int ran = 0;
    EXPECT_TRUE(a.RequestInterstitial([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    // Still inside the window after start: false, at once, as with adverts on.
    clock->now = START + 10;
    EXPECT_FALSE(a.RequestInterstitial([&] { ++ran; }));
    EXPECT_EQ(ran, 2);

    Latest("video").loaded = true;
    a.ShowRewardedVideo(30);
    EXPECT_EQ(Latest("video").shows, 1);
}

TEST_F(AdEngineTest, PaidOutVideoRaisesTheFlagsWithTheGamesOwnAmount) {
    AdEngine& a = Make();
    Seconds(1.1);
    for (int amount : {30, 80, 125}) {
        // The flags are cleared for each amount, otherwise those raised by the previous round
        // would satisfy the checks.
        SCOPED_TRACE(amount);
        *hub.gameState = GameState{};
        // Each round ends with a close and a replacement, so Latest is a new record here. It has
        // to be marked loaded again, and its show count starts from zero.
        Latest("video").loaded = true;
        ASSERT_TRUE(a.IsRewardedVideoLoaded());
        a.ShowRewardedVideo(amount);
        EXPECT_EQ(Latest("video").shows, 1);
        // The provider reports 7 coins, which must be ignored: after ShowRewardedVideo(30) the
        // stored amount is 30, not 7.
        a.rewardedAd->onUserEarnedReward(*a.rewardedAd, AdReward{"coins", 7});
        const GameState& s = *hub.gameState;
        EXPECT_TRUE(s.rewardVideoRewarded);
        EXPECT_TRUE(s.rewardVideoRewardedDaily);
        EXPECT_TRUE(s.rewardVideoRewardedWin);
        EXPECT_EQ(s.rewardedAmount, amount);
        const int videos = provider->Count("video");
        a.rewardedAd->onAdClosed(*a.rewardedAd);
        Seconds(1.1);
        EXPECT_EQ(provider->Count("video"), videos + 1);
    }
}

// Closing alone must not pay. The handler for the reward is never called here, so the flags and
// the amount keep their initial values, while the video is still replaced.
TEST_F(AdEngineTest, VideoClosedBeforePayingOutSetsNoFlagAndIsReplacedAfterOneSecond) {
    AdEngine& a = Make();
    Seconds(1.1);
    ScriptedAdRecord& first = Latest("video");
    first.loaded = true;
    a.ShowRewardedVideo(30);
    a.rewardedAd->onAdClosed(*a.rewardedAd);
    const GameState& s = *hub.gameState;
    EXPECT_FALSE(s.rewardVideoRewarded || s.rewardVideoRewardedDaily || s.rewardVideoRewardedWin);
    EXPECT_EQ(s.rewardedAmount, 0);
    Seconds(0.9);
    EXPECT_EQ(provider->Count("video"), 1);
    Seconds(0.2);
    EXPECT_EQ(provider->Count("video"), 2);
    EXPECT_TRUE(first.deleted);
}

TEST_F(AdEngineTest, VideoThatIsNotLoadedIsNotShown) {
    AdEngine& a = Make();
    EXPECT_FALSE(a.IsRewardedVideoLoaded());  // none created yet
    // At this point there is no video object at all, and the call must simply do nothing. After
    // 1.1 s the object exists but is not loaded, which is the second case.
    a.ShowRewardedVideo(30);
    Seconds(1.1);
    EXPECT_FALSE(a.IsRewardedVideoLoaded());
    a.ShowRewardedVideo(30);
    EXPECT_EQ(Latest("video").shows, 0);
}

}  // namespace
