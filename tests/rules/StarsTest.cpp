// Stars: which solved words earn one, and that the check counts it in the
// same save that marks the word solved.
#include <gtest/gtest.h>

#include <limits>

#include "core/GameTestSupport.h"
#include "core/UserDataProperties.h"
#include "rules/GameEngine.h"
#include "rules/Stars.h"

using namespace GameTest;

namespace {

// The value table drives StarsAfterSolving on its own, with a count, a solved flag and a way of
// solving going in and a new count coming out. The fixture then sends answers through Check on a
// real level of three words and compares the record in memory with the saved one. Its checks build
// on one another, since the count reached by one answer is the starting point of the next.
constexpr int32_t MAX = std::numeric_limits<int32_t>::max();

struct StarCase {
    const char* name;
    int32_t before;
    bool solvedBefore;
    SolvedBy how;
    int32_t after;
};

// GoogleTest finds this by argument type and prints the case name on a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class StarRuleTest : public testing::TestWithParam<StarCase> {};

TEST_P(StarRuleTest, OneStarForAWordThePlayerSpells) {
    const StarCase& c = GetParam();
    EXPECT_EQ(StarsAfterSolving(c.before, c.solvedBefore, c.how), c.after);
}

// Adding one to MAX would overflow a signed integer, so the count has to stay where it is. A
// negative count is not reset to zero first: -3 becomes -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarRuleTest,
    testing::Values(StarCase{"SpelledWithLetters", 0, false, SolvedBy::Letters, 1},
                    StarCase{"CompletedByALetterHint", 7, false, SolvedBy::LetterHint, 8},
                    StarCase{"GivenByTheWordHint", 7, false, SolvedBy::WordHint, 7},
                    StarCase{"SolvedOnceAlready", 7, true, SolvedBy::Letters, 7},
                    StarCase{"AnOldRecordKeepsItsCountAndAddsToIt", 1234, false, SolvedBy::Letters, 1235},
                    StarCase{"ACountAtTheTopDoesNotWrapRound", MAX, false, SolvedBy::Letters, MAX},
                    StarCase{"ANegativeCountOfADamagedRecordStillCounts", -3, false, SolvedBy::Letters, -2}),
    [](const auto& info) { return std::string(info.param.name); });

class StarCheckTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        InstallGameRules(hub);
        hub.data = std::make_shared<GameData>();
        hub.data->complectsCount = 1;
        ChooseLanguage("en");
        hub.userData = std::make_shared<UserData>();
        // Starting from 10 rather than 0 shows that a star is added to the count: the first solved
        // word gives 11.
        U().scores = 10;
        U().complectsData.emplace();
        U().remoteContent.emplace();
        WriteArchive(assets, 0, {{"CAT", "DOG", "EMU"}}, {"en"});
        ASSERT_TRUE(hub.InitLevel(0, 0));
    }
    GameEngine& Rules() { return *hub.gameEngine; }
};

TEST_F(StarCheckTest, TheStarIsSavedWithTheSolvedWordAndComesOncePerWord) {
    ASSERT_TRUE(Rules().Check("CAT", 0));
    EXPECT_EQ(U().scores, 11);
    EXPECT_EQ(SavedRecord()->scores, 11);   // the same write that keeps the word solved
    EXPECT_FALSE(Rules().Check("DOC", 1));
    EXPECT_EQ(U().scores, 11);   // a wrong answer earns nothing
    ASSERT_TRUE(Rules().Check("CAT", 0));
    EXPECT_EQ(U().scores, 11);   // nor a word checked again
    // A word given whole still passes the check but leaves the count at 11, so the 12 below can
    // come only from EMU.
    ASSERT_TRUE(Rules().Check("DOG", 1, SolvedBy::WordHint));
    EXPECT_EQ(U().scores, 11);
    ASSERT_TRUE(Rules().Check("EMU", SolvedBy::LetterHint));   // the current word
    EXPECT_EQ(SavedRecord()->scores, 12);
}

}  // namespace
