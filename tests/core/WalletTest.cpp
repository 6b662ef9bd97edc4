// The wallet: every change of the coins is held in range, saved, and told to
// the listeners; a listener whose subscription has ended hears nothing.

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/GameHub.h"
#include "core/GameTestSupport.h"

using namespace GameTest;

namespace {

class WalletTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        ChooseLanguage("en");
        hub.userData = std::make_shared<UserData>();
        // Set on the record directly, past the wallet, so no listener is told and the tests start
        // from a known 100.
        U().money = 100;
    }
    std::vector<std::pair<int32_t, int32_t>> heard;
    Wallet::Subscription Listen() {
        // The caller must keep the returned subscription, because listening ends when it is
        // destroyed.
        return hub.wallet.Listen([this](int32_t before, int32_t after) { heard.emplace_back(before, after); });
    }
};

TEST_F(WalletTest, ChangesAreHeldInRangeSavedAndTold) {
    struct Case {
        const char* name;
        int32_t start;
        void (*change)(GameHub&);
        int32_t after;
        bool told;
    };
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    // Near the top the sum would overflow: MAX - 5 plus 40 stops at MAX, and the listener hears
    // the balance reached, not the amount asked for.
    const Case cases[] = {
        {"earned", 100, [](GameHub& hub) { hub.wallet.Add(40); }, 140, true},
        {"spent", 100, [](GameHub& hub) { hub.wallet.Pay(50); }, 50, true},
        {"through the rules' old name", 100, [](GameHub& hub) { hub.AddMoney(30); }, 130, true},
        {"held at the top", MAX - 5, [](GameHub& hub) { hub.wallet.Add(40); }, MAX, true},
        {"nothing changes: nobody is told", MAX, [](GameHub& hub) { hub.wallet.Add(1); }, MAX, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        U().money = k.start;
        heard.clear();
        // Lives for one round of the loop. A subscription left from the case before would record
        // each change twice.
        auto subscription = Listen();
        k.change(hub);
        EXPECT_EQ(U().money, k.after);
        EXPECT_EQ(hub.wallet.Balance(), k.after);
        ASSERT_TRUE(SavedRecord());
        EXPECT_EQ(SavedRecord()->money, k.after);
        using Heard = std::vector<std::pair<int32_t, int32_t>>;
        // The whole list is compared, so being told twice fails as well as not being told.
        const Heard expected = k.told ? Heard{{k.start, k.after}} : Heard{};
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(WalletTest, AnEndedSubscriptionHearsNothingAndALoadedRecordIsTold) {
    {
        auto gone = Listen();
        hub.wallet.Add(1);
    }
    // Raises the balance to 102 unheard, as the subscription ended with the block above.
    hub.wallet.Add(1);
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int32_t>>{{100, 101}}));
    // A listener may end its own subscription while it is told.
    Wallet::Subscription self;
    // Cancelling during the call must not make the wallet skip the listener that comes after.
    self = hub.wallet.Listen([&](int32_t, int32_t) { self.Cancel(); });
    auto other = Listen();
    hub.wallet.Add(1);
    hub.wallet.Add(1);
    // One entry from before, then 102 to 103 and 103 to 104 from the other listener.
    EXPECT_EQ(heard.size(), 3u);
    // A record loaded from the save: the listeners hear its balance.
    heard.clear();
    hub.LoadUserData();
    // Loading is told with the same number twice, so a listener cannot take every call for a
    // change.
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int32_t>>{{104, 104}}));
    EXPECT_TRUE(hub.wallet.CanPay(104));
    // The balance itself can still be paid; one coin more cannot.
    EXPECT_FALSE(hub.wallet.CanPay(105));
}

TEST_F(WalletTest, WithoutARecordNothingIsPaidOrSaved) {
    // Without a record the balance reads 0, and Add and Pay must return without touching listeners
    // or disk.
    hub.userData.reset();
    auto subscription = Listen();
    hub.wallet.Add(10);
    hub.wallet.Pay(10);
    EXPECT_EQ(hub.wallet.Balance(), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(SavedRecord());
}

}  // namespace
