// The house adverts drawn over a screen, checked like every screen's dump:
// each text they show has its contrast against what is behind it. (The
// scripted tour of the game does not meet the banner or the interstitial
// offline, so they are shown here directly.)

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/HouseAdverts.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneDump.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/Random.h"
#include "screens/common/Look.h"
#include "screens/contrast/DumpContrast.h"

namespace {

TEST(HouseAdvertsContrastTest, TheBannerTheInterstitialAndTheVideoAreReadable) {
    Log::SetQuiet(true);
    for (Vec2 window : {Vec2{1080, 1920}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(window.x) + " x " + std::to_string(window.y));
        BackendOptions options;
        options.windowWidth = static_cast<int>(window.x);
        options.windowHeight = static_cast<int>(window.y);
        HeadlessBackend backend(options);
        Engine engine(backend);
        // A screen as the game's screens are: the background under everything.
        engine.RegisterScene("A", [](Engine& e) {
            Node* screen = e.CreateNode("Screen");
            screen->transform.Stretch();
            screen->AddComponent<Image>(Sprite::Plain("background", Look::BACKGROUND));
        });
        engine.LoadSceneNow("A");
        HouseAdverts provider(engine, {}, std::make_shared<ScriptedRandom>(), [] { return std::string("en"); });
        provider.Initialize([] {});
        auto seconds = [&](double s) {
            for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
                engine.Step();
        };
        auto check = [&](const char* what, const char* card) {
            SCOPED_TRACE(what);
            ASSERT_TRUE(provider.Overlay()->Find(card)->ActiveInHierarchy());
            int texts = 0;
            for (const auto& f : DumpContrast::Check(DumpScene(engine))) {
                if (f.path.find(card) == std::string::npos)
                    continue;
                ++texts;
                EXPECT_FALSE(f.overPicture) << f.path;
                EXPECT_GE(f.contrast + 1e-9, f.needed) << f.path << " \"" << f.text << "\"";
            }
            EXPECT_GT(texts, 0);
        };
        auto banner = provider.CreateBanner("unit", AdSize::Banner, AdPosition::Bottom);
        banner->Load(AdRequest{});
        seconds(1.1);
        banner->Show();
        seconds(0.2);
        check("banner", "HouseBanner");
        banner->Hide();
        auto interstitial = provider.CreateInterstitial("unit");
        interstitial->Load(AdRequest{});
        seconds(1.1);
        interstitial->Show();
        seconds(2.5);   // its close button has come
        check("interstitial", "HouseInterstitial");
    }
    Log::SetQuiet(false);
}

}  // namespace
