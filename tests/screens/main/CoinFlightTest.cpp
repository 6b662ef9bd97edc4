// Coins earned on the main screen fly to the top bar from where they were
// earned, with the coins sound: the daily gift and the shop's video.
#include <gtest/gtest.h>

#include "screens/common/BaseScreenFixture.h"
#include "core/DailyGiftEngine.h"
#include "engine/Label.h"
#include "screens/main/MainController.h"
#include "screens/main/MainScene.h"
#include "ui/CountUp.h"
#include "ui/FlyingIcon.h"

namespace {

class CoinFlightTest : public ScreenWorld {
protected:
    MainController& Main() {
        StartedIn("en");
        auto gift = std::make_shared<DailyGiftEngine>(preferences, clock, [this](int32_t a) { hub.AddMoney(a); });
        gift->regards = {20, 30, 40};
        gift->InitDailyRegard();
        hub.dailyGiftEngine = gift;
        MakeEngine();
        Node* root = BuildMainRoot(hub, *engine);
        root->SetActive(true);
        Frames(1);
        return *root->GetComponent<MainController>();
    }
    Node* Coin() { return Find(std::string("MainScreen/") + FlyingIcon::NODE_NAME); }
};

TEST_F(CoinFlightTest, TheGiftFliesFromItsCard) {
    MainController& c = Main();
    Node* amount = Find("MainScreen/DailyRegardPanel/Card/Amount");
    ASSERT_TRUE(amount);
    const Vec2 from = CentreOf(*amount);
    Tap(Find("MainScreen/DailyRegardPanel/Card/GetGift"));
    Frames(5);
    ASSERT_TRUE(Coin());
    EXPECT_EQ(c.view.money->text, "170");
    EXPECT_GT(CentreOf(*Coin()).y, from.y);   // under way to the top bar
    Frames(static_cast<int>(FlyingIcon::SECONDS * 60) + 2);
    EXPECT_FALSE(Coin());
}

TEST_F(CoinFlightTest, TheShopsVideoPaysWithACoinFromItsButtonAndAVideoClosedEarlySendsNone) {
    MainController& c = Main();
    c.GetGift();
    Frames(static_cast<int>(FlyingIcon::SECONDS * 60) + 2);
    ASSERT_FALSE(Coin());
    c.OpenShop();
    videos.ready = true;
    Tap(Find("MainScreen/ShopPanel/Card/ShopVideo"));
    ASSERT_EQ(videos.shown, (std::vector<int32_t>{30}));
    hub.gameState->rewardVideoRewarded = true;
    hub.gameState->rewardedAmount = 30;
    const int sounds = backend->ClipsPlayed();
    Frames(1);
    EXPECT_EQ(c.view.money->text, "200");
    ASSERT_TRUE(Coin());
    EXPECT_EQ(backend->ClipsPlayed(), sounds + 1);   // the coins sound
    Frames(static_cast<int>(FlyingIcon::SECONDS * 60) + 2);
    // A spending later is counted down, and no coin comes from the old video.
    hub.gameEngine->Pay(50);
    Frames(1);
    EXPECT_FALSE(Coin());
    EXPECT_EQ(c.view.money->text, "150");
}

}  // namespace
