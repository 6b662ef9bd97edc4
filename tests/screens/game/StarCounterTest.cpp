// Stars on the puzzle screen: the words that earn one (spelled, completed by
// a letter hint, crossing words they complete) and those that do not (the
// word hint's), the counter that shows them; and the top bar's coins when the
// level pays or a hint is bought.

#include "GameTestSupport.h"
#include "ui/CountUp.h"
#include "ui/FlyingIcon.h"

using namespace GameScreenTest;

namespace {

class StarCounterTest : public GameScreen {
protected:
    // The number the player sees on a counter: its counting copy while that shows.
    static std::string Shown(const Label* label) {
        const Node* copy = label->GetNode().FindChild(CountUp::COUNTING);
        return copy && copy->ActiveSelf() ? copy->GetComponent<Label>()->text : label->text;
    }
    Node* Coin() { return engine->Root().FindChild("GameScreen")->FindChild(FlyingIcon::NODE_NAME); }
};

enum class Then { Nothing, LetterHint, WordHint };

struct StarCase {
    const char* name;
    bool crossingOpen;   // MAP's M and P shown, so CAT's A completes it
    const char* spelled;
    Then then;           // the hint taken after the letters
    int32_t earned;
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class StarCaseTest : public StarCounterTest, public testing::WithParamInterface<StarCase> {};

TEST_P(StarCaseTest, ASpelledWordEarnsAStarAndTheCounterShowsIt) {
    const StarCase& c = GetParam();
    U().scores = 3;
    Open(1, 0, {CrossingPair()}, [&](LevelData& p) {
        if (!c.crossingOpen)
            return;
        (*p.openedLetters->Find(1))->Set(0, true);
        (*p.openedLetters->Find(1))->Set(2, true);
    });
    EXPECT_EQ(V().scores->text, "3");
    TapCell(2, 2);
    Frames(1);
    Spell(c.spelled);
    if (c.then == Then::LetterHint)
        game->OpenLetter();
    else if (c.then == Then::WordHint)
        game->GuessTheWord();
    ASSERT_EQ(Solved(1, 0), (std::vector<bool>{true, c.crossingOpen}));
    EXPECT_EQ(U().scores, 3 + c.earned);
    EXPECT_EQ(SavedRecord()->scores, 3 + c.earned);
    EXPECT_EQ(V().scores->text, std::to_string(3 + c.earned));   // what scripts read, at once
    Seconds(CountUp::SECONDS + 0.05);
    EXPECT_EQ(Shown(V().scores), std::to_string(3 + c.earned));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StarCaseTest,
    testing::Values(StarCase{"SpelledWithTheLetterButtons", false, "CAT", Then::Nothing, 1},
                    StarCase{"ACrossingWordItCompletesEarnsOneToo", true, "CAT", Then::Nothing, 2},
                    StarCase{"TheLastLetterOpenedByTheLetterHint", false, "CA", Then::LetterHint, 1},
                    StarCase{"GivenByTheWordHint", false, "", Then::WordHint, 0},
                    StarCase{"HalfSpelledThenGivenByTheWordHint", false, "CA", Then::WordHint, 0},
                    StarCase{"NorTheCrossingWordTheWordHintCompletes", true, "", Then::WordHint, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarCounterTest, TheStarCounterCountsAndPulsesWhenAStarIsEarned) {
    U().scores = 9;
    Open(1, 0, {CrossingPair()});
    TapCell(2, 2);
    Frames(1);
    Spell("CAT");
    Frames(3);
    EXPECT_EQ(Shown(V().scores), "9");   // still on its way to 10
    EXPECT_GT(V().scores->GetNode().Parent()->transform.localScale.x, 1);
    Seconds(CountUp::SECONDS);
    EXPECT_EQ(Shown(V().scores), "10");
    EXPECT_EQ(V().scores->GetNode().Parent()->transform.localScale.x, 1);
}

TEST_F(StarCounterTest, TheLevelsCoinsFlyFromItsPanelToTheTopBar) {
    PlayCrossingPair(3);
    EXPECT_FALSE(Coin());
    game->NextLevel();
    Frames(5);
    EXPECT_EQ(U().money, 540);
    EXPECT_EQ(V().money->text, "540");
    ASSERT_TRUE(Coin());
    const Node* button = V().finishLevelPanel->Find("Card/nextLevelButton");
    // It set off from the button and is on its way up to the coins.
    EXPECT_LT(CentreOf(*button).y, CentreOf(*Coin()).y);
    EXPECT_LT(CentreOf(*Coin()).y, CentreOf(*V().coinIcon).y);
    EXPECT_NE(Shown(V().money), "540");
}

TEST_F(StarCounterTest, AHintCountsTheCoinsDownAndNoCoinFlies) {
    Open(1, 0, {CrossingPair()});
    TapCell(2, 2);
    Frames(1);
    game->OpenLetter();
    Frames(2);
    EXPECT_EQ(V().money->text, "450");
    const int shown = std::stoi(Shown(V().money));
    EXPECT_GT(shown, 450);
    EXPECT_LT(shown, 500);
    EXPECT_FALSE(Coin());
    Seconds(CountUp::SECONDS);
    EXPECT_EQ(Shown(V().money), "450");
}

}  // namespace
