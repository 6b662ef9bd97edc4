// Selecting words and cells: the outcome of a cell tap in every situation,
// the cursor on the first empty position, and the letter buttons labelled at
// once but hidden and coloured one frame later.

#include "GameTestSupport.h"

using namespace GameScreenTest;

namespace {

class GameSelectionTest : public GameScreen {
protected:
    void SetUp() override {
        GameScreen::SetUp();
        // CAT across row 2, MAP down column 3 through its A, BOX across row 6 alone.
        Open(1, 0, {{{"CAT", 2, 2, true}, {"MAP", 1, 3, false}, {"BOX", 6, 6, true}}});
    }
    bool Cursor(int r, int c) { return game->puzzle.Cursor() == r * 14 + c; }
};

TEST_F(GameSelectionTest, CrossingTapsSelectAcrossFirstAndSwitchOnTheNextTap) {
    TapCell(2, 3);
    EXPECT_EQ(game->SelectedWord(), 0);
    EXPECT_TRUE(game->puzzle.Across());
    EXPECT_EQ(U().currentWord, 0);
    EXPECT_TRUE(Cursor(2, 2));
    EXPECT_EQ(SpriteOf(2, 2), "active");
    EXPECT_EQ(SpriteOf(2, 3), "now");
    EXPECT_EQ(SpriteOf(1, 3), "open");
    EXPECT_TRUE(Shows(V().cellPanel));
    EXPECT_FALSE(Shows(V().clickPanel));

    Frames(1);
    Spell("C");
    TapCell(2, 3);   // the crossing cell is still empty: switch to MAP, C is taken back
    EXPECT_EQ(game->SelectedWord(), 1);
    EXPECT_FALSE(game->puzzle.Across());
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_TRUE(Cursor(1, 3));
    EXPECT_EQ(SpriteOf(2, 2), "open");

    TapCell(2, 3);
    EXPECT_EQ(game->SelectedWord(), 0);
    EXPECT_TRUE(game->puzzle.Across());
}

TEST_F(GameSelectionTest, TapOutcomesOnTheSelectedWord) {
    TapCell(2, 2);
    Frames(1);
    Spell("CA");
    ASSERT_EQ(game->GetAnswer(), "CA*");
    EXPECT_TRUE(Cursor(2, 4));

    TapCell(2, 4);   // an empty cell of the selected word, not crossing: nothing but the sound
    EXPECT_EQ(game->GetAnswer(), "CA*");
    EXPECT_TRUE(Cursor(2, 4));

    TapCell(2, 3);   // a typed letter on the crossing cell: taken back, the word stays selected
    EXPECT_EQ(game->GetAnswer(), "C**");
    EXPECT_EQ(game->SelectedWord(), 0);
    EXPECT_TRUE(Cursor(2, 3));

    TapCell(2, 2);   // the cursor goes to the first empty position, before the tapped one
    EXPECT_EQ(game->GetAnswer(), "***");
    EXPECT_TRUE(Cursor(2, 2));

    Spell("CA");
    TapCell(6, 7);   // another word: the old word's letters go, the new word is selected
    EXPECT_EQ(game->GetAnswer(0), "***");
    EXPECT_EQ(game->SelectedWord(), 2);
    EXPECT_TRUE(Cursor(6, 6));
}

TEST_F(GameSelectionTest, LettersFillFromTheFirstEmptyCellAndTheCursorFollows) {
    TapCell(2, 2);
    Frames(1);
    Spell("CAT");
    EXPECT_TRUE(Locked(2, 2));   // right at once
    Seconds(1);
    TapCell(6, 6);
    Frames(1);
    Spell("BO");
    TapCell(6, 6);   // B back: cursor before the O
    EXPECT_EQ(game->GetAnswer(), "*O*");
    EXPECT_TRUE(Cursor(6, 6));
    Spell("X");      // the next letter goes to the first empty cell, not after the O
    EXPECT_EQ(game->GetAnswer(), "XO*");
    EXPECT_TRUE(Cursor(6, 8));
    Spell("B");
    EXPECT_EQ(game->GetAnswer(), "XOB");   // full but wrong: nothing happens, letters stay
    EXPECT_FALSE(Shows(V().finishPanel));
    EXPECT_FALSE(Locked(6, 6));
    // Tapping a used letter button again takes that letter out of its own cell.
    for (size_t i = 0; i < 14; ++i)
        if (V().letterTexts[i]->text == "O" && game->puzzle.Words().at(2).slots.at(1) == static_cast<int32_t>(i))
            V().letters[i]->Click();
    EXPECT_EQ(game->GetAnswer(), "X*B");
}

TEST_F(GameSelectionTest, ButtonsAreLabelledAtOnceAndHiddenAndColouredAFrameLater) {
    TapCell(6, 6);
    std::vector<std::string> labels;
    for (size_t i = 0; i < 14; ++i)
        labels.push_back(V().letterTexts[i]->text);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "B") >= 1, true);
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](auto& l) { return l.empty(); }), 0);
    Spell("B");
    // Back to CAT and to BOX again: BOX starts empty; one frame later no button is hidden.
    TapCell(2, 2);
    TapCell(6, 6);
    for (Button* b : V().letters)
        EXPECT_TRUE(b->interactable);
    Frames(1);
    for (Button* b : V().letters) {
        EXPECT_TRUE(b->interactable);
        EXPECT_FALSE(b->GetNode().GetComponent<Animator>()->GetBool("hide"));
    }
}

TEST_F(GameSelectionTest, AShownLetterUsesUpOneMatchingButton) {
    // With C shown locked in CAT, the refresh hides the first button labelled C.
    game->puzzle.Reveal(2, 2);
    TapCell(2, 3);
    Frames(1);
    int hidden = 0;
    for (size_t i = 0; i < 14; ++i)
        if (!V().letters[i]->interactable) {
            EXPECT_EQ(V().letterTexts[i]->text, "C");
            ++hidden;
        }
    EXPECT_EQ(hidden, 1);
}

// On the first two levels of set 0 the word's letters are green, one frame
// after the selection; elsewhere labels keep the normal colour.
class GameTutorialColoursTest : public GameScreen {};

TEST_F(GameTutorialColoursTest, TutorialGreenOnSetZeroLevelsZeroAndOne) {
    struct Case {
        int set, level;
        int green;
    };
    for (Case k : {Case{0, 0, 4}, Case{0, 1, 4}, Case{0, 2, 0}, Case{1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(k.set) + "/" + std::to_string(k.level));
        std::vector<LevelLayout> levels(12, {{"SEES", 2, 2, true}, {"ESSAY", 1, 2, false}});
        U().tutorial1Passed = U().tutorial2Passed = U().tutorial3Passed = true;
        Open(k.set, k.level, levels);
        TapCell(2, 2);
        auto countGreen = [&] {
            int n = 0;
            for (size_t i = 0; i < 14; ++i)
                n += V().letterTexts[i]->color == GameController::TUTORIAL_GREEN;
            return n;
        };
        EXPECT_EQ(countGreen(), 0);
        Frames(1);
        EXPECT_EQ(countGreen(), k.green);
        if (k.set == 0 && k.level == 0) {
            for (size_t i = 0; i < 4; ++i)   // the word first, in order
                EXPECT_EQ(V().letterTexts[i]->text, std::string(1, "SEES"[i]));
        }
    }
}

TEST_F(GameTutorialColoursTest, ATakenBackSolutionLetterGetsItsGreenBack) {
    U().tutorial1Passed = true;
    Open(0, 0, std::vector<LevelLayout>(12, CrossingPair()));
    TapCell(2, 2);
    Frames(1);
    V().letters[0]->Click();   // C into the first cell
    V().letterTexts[0]->color = game->buttonNormal;
    V().letters[0]->Click();   // and back
    EXPECT_EQ(V().letterTexts[0]->color, GameController::TUTORIAL_GREEN);
}

}  // namespace
