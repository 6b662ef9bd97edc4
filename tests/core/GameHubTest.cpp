// Two hubs in one process share nothing: a record, coins or a listener of one
// never reach the other, and the player's switches follow the hub of the run,
// falling back to the one made before when the later one goes.

#include <gtest/gtest.h>

#include <optional>

#include "core/GameHub.h"
#include "core/GameTestSupport.h"
#include "core/PlayerSwitches.h"
#include "engine/services/MemoryPreferences.h"

using namespace GameTest;

namespace {

class GameHubTest : public GameWorld {};

TEST_F(GameHubTest, ASecondHubStartsEmptyAndItsChangesStayInIt) {
    WriteArchive(assets, 0, TwelveLevels("A"));
    ChooseLanguage("en");
    hub.LoadUserData();
    const int32_t coins = U().money;
    int told = 0;
    auto listening = hub.wallet.Listen([&](int32_t, int32_t) { ++told; });

    GameHub other;
    EXPECT_EQ(other.userData, nullptr);
    EXPECT_EQ(other.gameState->currentLevelAssets, nullptr);
    EXPECT_TRUE(other.lang.empty());
    other.userData = std::make_shared<UserData>();
    other.wallet.Add(40);
    other.gameState->rewardVideoRewarded = true;

    EXPECT_EQ(other.userData->money, 40);
    EXPECT_EQ(U().money, coins);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(hub.gameState->rewardVideoRewarded);
    EXPECT_NE(hub.gameState->currentLevelAssets, nullptr);
}

TEST_F(GameHubTest, TheSwitchesAreThoseOfTheHubOfTheRun) {
    PlayerSwitches::SetReduceMotion(true);
    EXPECT_TRUE(PlayerSwitches::ReduceMotion());
    {
        MemoryPreferences own;
        GameHub later;
        later.platform.preferences = &own;
        EXPECT_EQ(GameHub::Running(), &later);
        EXPECT_FALSE(PlayerSwitches::ReduceMotion());
        PlayerSwitches::SetMusicOn(true);
        EXPECT_EQ(own.GetInt(PlayerSwitches::MUSIC_KEY, 0), 1);
    }
    // The later hub has gone: the fixture's is the hub of the run again.
    EXPECT_EQ(GameHub::Running(), &hub);
    EXPECT_TRUE(PlayerSwitches::ReduceMotion());
    EXPECT_FALSE(PlayerSwitches::MusicOn());
}

TEST(GameHubAloneTest, WithoutAHubTheSwitchesAreOffAndNothingIsStored) {
    ASSERT_EQ(GameHub::Running(), nullptr);
    PlayerSwitches::SetReduceMotion(true);
    EXPECT_FALSE(PlayerSwitches::ReduceMotion());
}

}  // namespace
