// The house adverts provider in a headless engine: load times and failures,
// the interstitial's late close button, the video's countdown and payout, the
// banner strip, and the overlay kept over every scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/HouseAdverts.h"
#include "ads/HouseMessages.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/Random.h"

namespace {

// The provider is declared after the engine and so is destroyed before it, while the engine it was
// given still exists.
struct HouseAdvertsTest : ::testing::Test {
    HouseAdvertsTest() {
        Log::SetQuiet(true);
        engine.RegisterScene("A", [](Engine& e) { e.CreateNode("SceneA")->transform.Stretch(); });
        engine.RegisterScene("B", [](Engine& e) { e.CreateNode("SceneB")->transform.Stretch(); });
        engine.LoadSceneNow("A");
    }
    ~HouseAdvertsTest() override { Log::SetQuiet(false); }

    // Replaces the provider with one using the given settings. The language is read through a
    // callback each time it is asked for, and the random generator is shared with the test, which
    // scripts its draws.
    HouseAdverts& Provider(HouseAdvertSettings s = {}) {
        provider = std::make_unique<HouseAdverts>(engine, s, random, [this] { return lang; });
        provider->Initialize([] {});
        return *provider;
    }
    void Seconds(double s) {
        // The engine is stepped 60 times for each second. Adding 0.5 rounds to the nearest frame,
        // so a product that falls just below a whole number does not lose one: 1.1 s is 66 frames.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            engine.Step();
    }
    Node* Overlay(const std::string& path) { return provider->Overlay()->Find(path); }
    bool Shown(const std::string& path) {
        // A node that does not exist counts as not shown, and so does one whose parent is hidden.
        Node* n = Overlay(path);
        return n && n->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) { return Overlay(path)->GetComponent<Label>()->text; }
    // Clicks the button component directly, without a pointer event or hit testing, so it does not
    // prove that a player could reach the button.
    void TapClose(const std::string& card) { Overlay(card + "/Close")->GetComponent<Button>()->Click(); }

    // Loads the advert and gives it back ready to show. The 1.1 s only just covers the default
    // load time of 1 s, so a provider set to load more slowly would return it unfinished. Failures
    // are recorded as events, where they upset the expected lists.
    template <typename Ad>
    std::unique_ptr<Ad> Loaded(std::unique_ptr<Ad> ad) {
        ad->onAdFailedToLoad = [this](AdObject&, const AdError& e) { events.push_back("failed: " + e.message); };
        ad->Load(AdRequest{});
        Seconds(1.1);
        return ad;
    }
    std::unique_ptr<InterstitialAd> Interstitial() {
        auto ad = provider->CreateInterstitial("unit");
        ad->onAdClosed = [this](AdObject&) { events.push_back("closed"); };
        return Loaded(std::move(ad));
    }
    std::unique_ptr<RewardedAd> Video() {
        auto ad = provider->CreateRewardedAd("unit");
        ad->onUserEarnedReward = [this](AdObject&, const AdReward&) { events.push_back("rewarded"); };
        ad->onAdClosed = [this](AdObject&) { events.push_back("closed"); };
        return Loaded(std::move(ad));
    }

    HeadlessBackend backend;
    Engine engine{backend};
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::string lang = "en";
    std::unique_ptr<HouseAdverts> provider;
    std::vector<std::string> events;
};

// A draw below the rate times 1000 means failure. At 0.25 the border is 250, so 249 fails and 250
// loads; at 1.0 even the highest draw, 999, fails.
TEST_F(HouseAdvertsTest, LoadTakesItsTimeAndFailsAtTheSetRate) {
    struct Case {
        double rate;
        std::vector<int> draws;  // what the generator gives, out of 1000
        bool fails;
    };
    const std::vector<Case> cases = {
        {0.0, {}, false}, {1.0, {999}, true}, {0.25, {249}, true}, {0.25, {250}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        events.clear();
        for (int d : c.draws)
            random->Push(d);
        HouseAdvertSettings s;
        // Twice the default, which shows that the setting is used: nothing has happened at 1.9 s,
        // and the outcome is known at 2.1 s.
        s.loadSeconds = 2;
        s.failureRate = c.rate;
        Provider(s);
        auto ad = provider->CreateInterstitial("unit");
        ad->onAdFailedToLoad = [this](AdObject&, const AdError&) { events.push_back("failed"); };
        ad->Load(AdRequest{});
        Seconds(1.9);
        EXPECT_FALSE(ad->IsLoaded());
        EXPECT_TRUE(events.empty());
        Seconds(0.2);
        EXPECT_EQ(ad->IsLoaded(), !c.fails);
        EXPECT_EQ(events, c.fails ? std::vector<std::string>{"failed"} : std::vector<std::string>{});
        // Every scripted draw must have been used. The generator is shared by all the cases, so a
        // leftover one would decide the next case's result.
        EXPECT_EQ(random->Remaining(), 0u);
        // A failed advert can be asked to load again.
        if (c.fails && c.rate < 1) {
            // 999 is above the border of 250, so this attempt succeeds. The case with rate 1 is
            // skipped because no draw could make it load.
            random->Push(999);
            ad->Load(AdRequest{});
            Seconds(2.1);
            EXPECT_TRUE(ad->IsLoaded());
        }
    }
}

TEST_F(HouseAdvertsTest, InterstitialCloseButtonAppearsAfterTwoSeconds) {
    Provider();
    auto ad = Interstitial();
    ASSERT_TRUE(ad->IsLoaded());
    EXPECT_FALSE(Shown("HouseInterstitial"));
    ad->Show();
    engine.Step();
    EXPECT_TRUE(Shown("HouseInterstitial"));
    EXPECT_EQ(Text("HouseInterstitial/Text"), HouseTextsFor("en").messages[0]);
    // With the step above this is just over 1.8 s, before the 2 s delay is up. The next 0.3 s
    // carry it past that.
    Seconds(1.8);
    EXPECT_FALSE(Shown("HouseInterstitial/Close"));
    Seconds(0.3);
    ASSERT_TRUE(Shown("HouseInterstitial/Close"));
    TapClose("HouseInterstitial");
    engine.Step();
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_FALSE(Shown("HouseInterstitial"));
    // A shown advert is used up: it is not loaded and shows no more.
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    // Longer than the close delay, so a card that came back late, or a second close event, would
    // be noticed.
    Seconds(3);
    EXPECT_FALSE(Shown("HouseInterstitial"));
    EXPECT_EQ(events.size(), 1u);
}

// The countdown shows the remaining seconds rounded up: just after the start 5, and after 2.5 s,
// with just under 2.5 s left, 3.
TEST_F(HouseAdvertsTest, VideoCountsDownAndPaysOnceAtTheEnd) {
    Provider();
    auto ad = Video();
    ad->Show();
    engine.Step();
    ASSERT_TRUE(Shown("HouseRewardedVideo"));
    EXPECT_EQ(Text("HouseRewardedVideo/Countdown"), "5");
    Seconds(2.5);
    EXPECT_EQ(Text("HouseRewardedVideo/Countdown"), "3");
    EXPECT_TRUE(events.empty());
    Seconds(2.6);
    // The payout has to come before the close. A listener that replaces the advert when it closes
    // would otherwise miss the reward.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_FALSE(Shown("HouseRewardedVideo"));
    // More than a whole video's length, so a countdown still running would pay a second time here.
    Seconds(6);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(HouseAdvertsTest, VideoClosedEarlyPaysNothing) {
    Provider();
    auto ad = Video();
    ad->Show();
    Seconds(2);
    TapClose("HouseRewardedVideo");
    engine.Step();
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_FALSE(Shown("HouseRewardedVideo"));
    // Goes well past the moment the 5 s video would have ended. Closing must stop the countdown,
    // or it would pay out now.
    Seconds(6);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

// The video is on the screen first, so showing the card has no effect. The card must not be used
// up by the refused attempt.
TEST_F(HouseAdvertsTest, OneFullScreenAdvertAtATime) {
    Provider();
    auto video = Video();
    auto card = Interstitial();
    video->Show();
    card->Show();
    engine.Step();
    EXPECT_TRUE(Shown("HouseRewardedVideo"));
    EXPECT_FALSE(Shown("HouseInterstitial"));
    EXPECT_TRUE(card->IsLoaded());  // still there for a later request
}

// An advert taken away by its owner reports neither a close nor a reward. Both ways are tried,
// Destroy on the card and deletion of the video object, and the event list is checked once at the
// end for both.
TEST_F(HouseAdvertsTest, DestroyedOrDeletedAdvertsLeaveTheScreenSilently) {
    Provider();
    auto card = Interstitial();
    card->Show();
    Seconds(2.5);
    card->Destroy();
    engine.Step();
    EXPECT_FALSE(Shown("HouseInterstitial"));

    auto video = Video();
    video->Show();
    Seconds(1);
    // The object goes while its video is still playing. The following 6 s run past the video's
    // end, so a countdown that outlived its object would come to light.
    video.reset();
    Seconds(6);
    EXPECT_FALSE(Shown("HouseRewardedVideo"));
    EXPECT_TRUE(events.empty());
}

TEST_F(HouseAdvertsTest, BannerIsAStripAtTheBottomWithAMessageOfTheLanguage) {
    lang = "de";
    Provider();
    auto banner = provider->CreateBanner("unit", AdSize::Banner, AdPosition::Bottom);
    banner->Load(AdRequest{});
    banner->Show();  // asked before it loaded: it appears once loaded
    engine.Step();
    EXPECT_FALSE(Shown("HouseBanner"));
    Seconds(1.1);
    ASSERT_TRUE(Shown("HouseBanner"));
    EXPECT_EQ(Text("HouseBanner/Text"), HouseTextsFor("de").messages[0]);
    // The layout is brought up to date before the rectangle is read. It must span the full width,
    // and its lower edge, y plus height, must equal the canvas height.
    engine.ApplyLayout();
    const Rect r = Overlay("HouseBanner")->CanvasRect();
    EXPECT_FLOAT_EQ(r.w, engine.CanvasSize().x);
    EXPECT_FLOAT_EQ(r.h, HouseAdverts::BANNER_HEIGHT);
    EXPECT_FLOAT_EQ(r.y + r.h, engine.CanvasSize().y);
    // Taps on the strip reach the scene under it.
    EXPECT_EQ(engine.HitTest({540, r.y + r.h / 2}), nullptr);
    banner->Hide();
    engine.Step();
    EXPECT_FALSE(Shown("HouseBanner"));
}

// The overlay has to outlive a scene change and stay the last child of the root, which places it
// over the nodes of the new scene, with the video still running.
TEST_F(HouseAdvertsTest, OverlayStaysOverEveryScene) {
    Provider();
    auto ad = Video();
    ad->Show();
    engine.Step();
    engine.LoadScene("B");
    // LoadScene only asks for the change, unlike LoadSceneNow in the fixture, so a frame is run
    // before looking for the new scene.
    engine.Step();
    Node& root = engine.Root();
    ASSERT_NE(root.FindChild("SceneB"), nullptr);
    ASSERT_EQ(root.FindChild(HouseAdverts::ROOT_NAME), provider->Overlay());
    EXPECT_EQ(provider->Overlay()->SiblingIndex(), static_cast<int>(root.ChildCount()) - 1);
    EXPECT_TRUE(Shown("HouseRewardedVideo"));
    // The card takes the taps meant for the scene under it.
    EXPECT_EQ(engine.HitTest({540, 960})->Name(), "HouseRewardedVideo");
}

// Values out of range are brought to the nearest limit: a failure rate of 7 becomes 1 and a load
// time of -2 becomes 0. A value of the wrong type, or a section that is not an object, leaves the
// defaults of 1, 0, 2 and 5.
TEST_F(HouseAdvertsTest, SettingsFromTheInstallationFile) {
    struct Case {
        const char* json;
        double load, rate, close, video;
    };
    const std::vector<Case> cases = {
        {R"({})", 1, 0, 2, 5},
        {R"({"houseAdverts": {"loadSeconds": 0.5, "failureRate": 0.3, "closeDelaySeconds": 1, "videoSeconds": 3}})",
         0.5, 0.3, 1, 3},
        {R"({"houseAdverts": {"failureRate": 7, "loadSeconds": -2}})", 0, 1, 2, 5},
        {R"({"houseAdverts": {"failureRate": "often"}})", 1, 0, 2, 5},
        {R"({"houseAdverts": 3})", 1, 0, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto s = HouseAdvertSettings::FromJson(nlohmann::json::parse(c.json));
        EXPECT_DOUBLE_EQ(s.loadSeconds, c.load);
        EXPECT_DOUBLE_EQ(s.failureRate, c.rate);
        EXPECT_DOUBLE_EQ(s.closeDelaySeconds, c.close);
        EXPECT_DOUBLE_EQ(s.videoSeconds, c.video);
    }
}

}  // namespace
