// The scheduler with the house adverts on the engine's own clock, tapped
// through hit testing as a player would: no interstitial in the first 120 s,
// then a card whose close button shows after 2 s, the next-level action once,
// and a fresh interstitial ready again.
#include <gtest/gtest.h>

#include "ads/AdEngine.h"
#include "ads/HouseAdverts.h"
#include "core/GameHub.h"
#include "core/GameSaveIo.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/Random.h"

namespace {

struct AdEngineHouseTest : ::testing::Test {
    AdEngineHouseTest() {
        Log::SetQuiet(true);
        ResetSaveIoForTests();
        hub.userData = std::make_shared<UserData>();
        auto provider = std::make_shared<HouseAdverts>(engine, HouseAdvertSettings{},
                                                       std::make_shared<ScriptedRandom>(), [] { return "en"; });
        Node* node = engine.CreateNode("AdEngine");
        engine.KeepAcrossLoads(node);
        ads = node->AddComponent<AdEngine>(hub, provider, AdvertSettings{});
        house = provider.get();
    }
    ~AdEngineHouseTest() override {
        ResetSaveIoForTests();
        Log::SetQuiet(false);
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            engine.Step();
    }
    // A tap at a canvas point, down in one frame and up in the next.
    void TapAt(Vec2 p) {
        InputEvent e;
        e.position = p;
        e.kind = InputKind::PointerDown;
        engine.InjectInput(e);
        engine.Step();
        e.kind = InputKind::PointerUp;
        engine.InjectInput(e);
        engine.Step();
    }
    bool Shown(const char* path) {
        Node* n = house->Overlay()->Find(path);
        return n && n->ActiveInHierarchy();
    }

    GameHub hub;
    HeadlessBackend backend;
    Engine engine{backend};
    AdEngine* ads = nullptr;
    HouseAdverts* house = nullptr;
};

TEST_F(AdEngineHouseTest, InterstitialBetweenLevelsOnTheGameClock) {
    Seconds(3);
    ASSERT_TRUE(ads->interstitial && ads->interstitial->IsLoaded());
    int next = 0;
    EXPECT_FALSE(ads->RequestInterstitial([&] { ++next; }));
    EXPECT_EQ(next, 1);
    Seconds(118);  // 121 s after the start
    EXPECT_TRUE(ads->RequestInterstitial([&] { ++next; }));
    engine.Step();
    ASSERT_TRUE(Shown("HouseInterstitial"));
    EXPECT_EQ(next, 1);

    // Before its close button shows, a tap where it will be closes nothing.
    engine.ApplyLayout();
    const Rect close = house->Overlay()->Find("HouseInterstitial/Close")->CanvasRect();
    const Vec2 centre{close.x + close.w / 2, close.y + close.h / 2};
    TapAt(centre);
    EXPECT_TRUE(Shown("HouseInterstitial"));
    Seconds(2);
    TapAt(centre);
    EXPECT_FALSE(Shown("HouseInterstitial"));
    EXPECT_EQ(next, 2);

    // A new one is loaded 2 s later (1 s wait, 1 s load), but the next
    // request inside 300 s shows nothing.
    Seconds(2.2);
    EXPECT_TRUE(ads->interstitial->IsLoaded());
    EXPECT_FALSE(ads->RequestInterstitial([&] { ++next; }));
    EXPECT_EQ(next, 3);
    engine.Step();
    EXPECT_FALSE(Shown("HouseInterstitial"));
}

}  // namespace
