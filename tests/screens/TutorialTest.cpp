// The tutorial overlay of set 0: step 1 on level 0 (place a letter, take it
// back), no overlay on level 1, step 3 on level 2 (a free letter through the
// hint panel), each level's flag saved, and nothing anywhere else.

#include "GameTestSupport.h"
#include "screens/TutorialManager.h"
#include "ui/LocalizedText.h"

using namespace GameScreenTest;

namespace {

// Each test opens a level, selects a word by tapping a cell and lets frames run, because the
// overlay appears in a frame after the selection and not in the tap itself. From there it presses
// the overlay's own buttons and reads the text key, the answer and the saved flag. The helpers
// reach the manager through the current view, so they may be used only once a level is open.
class TutorialTest : public GameScreen {
protected:
    // All twelve levels share one layout, so cell (2, 2) starts the same word on each of them and
    // only the level number can change what the tutorial does.
    void OpenSetZero(int level) { Open(0, level, std::vector<LevelLayout>(12, CrossingPair())); }
    TutorialManager& T() { return *V().tutorialManager; }
    bool Showing() { return T().Showing(); }
    std::string Key() { return T().text->key; }
    // An empty result means that no record has been saved. It compares unequal to true, so the
    // checks fail cleanly instead of reading through a null pointer.
    std::optional<bool> SavedFlag(int level) {
        auto saved = SavedRecord();
        if (!saved)
            return std::nullopt;
        return level == 0 ? saved->tutorial1Passed : level == 1 ? saved->tutorial2Passed : saved->tutorial3Passed;
    }
};

TEST_F(TutorialTest, StepOnePlacesTheFirstLetterTakesItBackAndEndsWithTheNextLetterTap) {
    OpenSetZero(0);
    TapCell(2, 2);
    EXPECT_FALSE(Showing());   // one frame after the selection
    Frames(1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Key(), "tutorialStep1_1");
    EXPECT_EQ(T().tutorialLetter->GetNode().Find("Image/Text")->GetComponent<Label>()->text, "C");
    // The list may hold null entries, so only the filled ones are counted: three, one for each
    // letter of the answer "C**".
    EXPECT_EQ(std::count_if(T().crosswordCells.begin(), T().crosswordCells.end(), [](auto* c) { return c; }), 3);

    T().tutorialLetter->Click();
    EXPECT_EQ(game->GetAnswer(), "C**");
    EXPECT_EQ(Key(), "tutorialStep1_2");
    EXPECT_TRUE(T().cellArrow->ActiveSelf());
    EXPECT_TRUE(T().tutorialClearButton->GetNode().ActiveSelf());

    T().tutorialClearButton->Click();
    EXPECT_EQ(game->GetAnswer(), "***");
    EXPECT_EQ(Key(), "tutorialStep1_3");
    EXPECT_TRUE(Showing());
    EXPECT_FALSE(U().tutorial1Passed);

    Frames(1);
    Spell("C");   // a letter tap ends the tutorial and saves its flag
    EXPECT_FALSE(Showing());
    EXPECT_EQ(SavedFlag(0), true);
    // Another cell and two frames, one more than the overlay needed the first time, would bring it
    // up again if it still could appear.
    TapCell(1, 3);
    Frames(2);
    EXPECT_FALSE(Showing());   // never again on this level
}

TEST_F(TutorialTest, LevelOneHasNoOverlayAndItsFirstLetterSavesTheFlag) {
    OpenSetZero(1);
    TapCell(2, 2);
    Frames(2);
    EXPECT_FALSE(Showing());
    Spell("C");
    EXPECT_EQ(SavedFlag(1), true);
}

TEST_F(TutorialTest, StepThreeOpensAFreeLetterThroughTheHintPanel) {
    OpenSetZero(2);
    TapCell(2, 2);
    Frames(1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Key(), "tutorialStep3_1");
    T().tutorialHintButton->Click();
    EXPECT_EQ(T().text2->key, "tutorialStep3_2");
    EXPECT_TRUE(Shows(V().hintPanel));
    T().tutorialOpenLetterButton->Click();
    EXPECT_EQ(game->GetAnswer(), "C**");
    // The letter opened by the hint is locked in its cell, unlike the one that step 1 places and
    // takes back.
    EXPECT_TRUE(Locked(2, 2));
    EXPECT_FALSE(Shows(V().hintPanel));
    EXPECT_FALSE(Showing());
    EXPECT_EQ(U().money, 500);   // free
    EXPECT_EQ(SavedFlag(2), true);
    EXPECT_FALSE(game->IsTutorialLevel());
}

TEST_F(TutorialTest, TheSkipButtonEndsAStepAndSavesTheFlag) {
    OpenSetZero(0);
    TapCell(2, 2);
    Frames(1);
    ASSERT_TRUE(Showing());
    T().skipButton->Click();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(SavedFlag(0), true);
}

TEST_F(TutorialTest, NoTutorialOutsideTheFirstLevelsOfSetZero) {
    struct Case {
        int set, level;
    };
    // Level 3 is the first one past the tutorial in set 0. The other two cases reuse level numbers
    // 0 and 2, which do show an overlay in set 0, to prove that the set counts too.
    for (Case k : {Case{0, 3}, Case{1, 0}, Case{1, 2}}) {
        SCOPED_TRACE(std::to_string(k.set) + "/" + std::to_string(k.level));
        Open(k.set, k.level, std::vector<LevelLayout>(12, CrossingPair()));
        TapCell(2, 2);
        Frames(2);
        EXPECT_FALSE(Showing());
        // With no step running, Skip reports false and leaves the flags as they were.
        EXPECT_FALSE(T().Skip());
        EXPECT_FALSE(U().tutorial1Passed || U().tutorial2Passed || U().tutorial3Passed);
    }
}

}  // namespace
