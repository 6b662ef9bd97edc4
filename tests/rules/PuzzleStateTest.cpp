// The puzzle's play state without any scene: selecting words, placing and
// taking back letters, the letter buttons' records, locking, and the hints.
// Boards are laid out by hand; the 14 buttons get a pool given by the case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossword/Letters.h"
#include "crossword/PlacedWords.h"
#include "rules/PuzzleState.h"

namespace {

using PlacedWords::Placed;

PuzzleState Board(const std::vector<Placed>& words, PuzzleState::Teaching teaching = PuzzleState::Teaching::None) {
    return PuzzleState(PlacedWords::GridOf(words), teaching);
}

// CAT across at (2, 2), MAP down at (1, 3) through its A.
PuzzleState Crossing() { return Board({{"CAT", 2, 2, true}, {"MAP", 1, 3, false}}); }

std::vector<std::string> Pool(const std::string& letters) {
    auto pool = SplitLetters(letters);
    pool.resize(PuzzleState::BUTTONS, "Q");
    return pool;
}

int32_t At(int r, int c) { return r * PuzzleState::COLS + c; }

// The button showing `letter` whose letter is not in the word, or -1.
int32_t Free(const PuzzleState& s, const std::string& letter) {
    for (int32_t i = 0; i < PuzzleState::BUTTONS; ++i)
        if (s.Buttons()[static_cast<size_t>(i)].letter == letter && s.PositionOf(i) < 0)
            return i;
    return -1;
}

TEST(PuzzleStateTest, AWordsCellsRunInReadingOrderAndCrossingsAreShared) {
    const PuzzleState s = Board({{"ice cream", 2, 1, true}, {"MILK", 1, 1, false}, {"MAP", 4, 0, true}});
    ASSERT_EQ(s.Words().size(), 3u);
    EXPECT_EQ(s.Words()[0].written, "ICE CREAM");
    EXPECT_EQ(s.Words()[0].solution.size(), 8u);   // the space is no cell
    EXPECT_EQ(s.Words()[1].cells, (std::vector<int32_t>{At(1, 1), At(2, 1), At(3, 1), At(4, 1)}));
    EXPECT_EQ(s.CrossingWords(1), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(s.CrossingWords(0), (std::vector<int32_t>{1}));
    EXPECT_EQ(s.Answer(1), "****");
    EXPECT_EQ(s.SelectedWord(), -1);
    EXPECT_FALSE(s.AllLocked());
}

// Taps on cells, one sequence per case: which word ends up selected, which
// way, and where the cursor is.
TEST(PuzzleStateTest, CellTapsSelectTurnAndTakeBack) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> taps;
        std::string placed;   // letters put in after the first tap
        int32_t word;
        bool across;
        std::optional<int32_t> cursor;
        std::string answer;   // of the selected word
    };
    const Case cases[] = {
        {"a cell of one word selects it", {{1, 3}}, "", 1, false, At(1, 3), "***"},
        {"a crossing cell selects across first", {{2, 3}}, "", 0, true, At(2, 2), "***"},
        {"the crossing cell again turns to down", {{2, 3}, {2, 3}}, "", 1, false, At(1, 3), "***"},
        {"a filled cell of the word gives its letter back", {{2, 2}, {2, 3}}, "CA", 0, true, At(2, 3), "C**"},
        {"another word clears the letters put in", {{2, 2}, {1, 3}}, "C", 1, false, At(1, 3), "***"},
        {"an empty position does nothing", {{0, 0}}, "", -1, false, std::nullopt, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PuzzleState s = Crossing();
        for (size_t t = 0; t < k.taps.size(); ++t) {
            s.TapCell(k.taps[t].first, k.taps[t].second);
            if (t == 0) {
                s.SetPool(Pool("CATMP"));
                for (const std::string& l : SplitLetters(k.placed))
                    ASSERT_TRUE(s.TapButton(Free(s, l)).placed) << l;
            }
        }
        EXPECT_EQ(s.SelectedWord(), k.word);
        if (k.word >= 0) {
            EXPECT_EQ(s.Across(), k.across);
        }
        EXPECT_EQ(s.Cursor(), k.cursor);
        EXPECT_EQ(s.Answer(), k.answer);
    }
}

TEST(PuzzleStateTest, LettersGoIntoTheFirstEmptyCellAndComeBackByTheirButton) {
    PuzzleState s = Board({{"BOX", 6, 6, true}, {"ZOO", 0, 0, true}});
    s.Reveal(6, 7);   // the level shows the O
    s.TapCell(6, 6);
    s.SetPool(Pool("XBOZ"));
    const int32_t x = Free(s, "X"), b = Free(s, "B");
    PuzzleChange put = s.TapButton(x);
    EXPECT_TRUE(put.placed);
    EXPECT_EQ(put.position, 0);
    EXPECT_EQ(put.cells, (std::vector<int32_t>{At(6, 6)}));
    EXPECT_TRUE(s.Buttons()[static_cast<size_t>(x)].hidden);
    EXPECT_EQ(s.Cursor(), At(6, 8));   // past the revealed O
    s.TapButton(b);
    EXPECT_EQ(s.Answer(), "XOB");
    EXPECT_TRUE(s.SelectedWordWrong());
    EXPECT_FALSE(s.Cursor());
    EXPECT_TRUE(s.TapButton(Free(s, "Z")).ignored);   // full
    // The X's button takes its own letter out, wherever it went.
    PuzzleChange back = s.TapButton(x);
    EXPECT_TRUE(back.tookBack);
    EXPECT_EQ(s.Answer(), "*OB");
    EXPECT_FALSE(s.Buttons()[static_cast<size_t>(x)].hidden);
    EXPECT_EQ(s.Cursor(), At(6, 6));
    EXPECT_FALSE(s.TakeBack(1).tookBack);   // the revealed O stays
    s.Clear();
    EXPECT_EQ(s.Answer(), "*O*");
}

TEST(PuzzleStateTest, BackspaceTakesBackInPlacingOrderThenInWordOrder) {
    PuzzleState s = Board({{"DOGS", 2, 2, true}});
    s.TapCell(2, 2);
    s.SetPool(Pool("DOGS"));
    for (const char* l : {"D", "O", "G"})
        s.TapButton(Free(s, l));
    s.TakeBack(0);                   // a cell tap takes D out
    s.TapButton(Free(s, "S"));       // S goes where D was
    EXPECT_EQ(s.Answer(), "SOG*");
    const char* after[] = {"*OG*", "*O**", "****", "****"};
    for (const char* expected : after) {
        s.TakeBackLast();
        EXPECT_EQ(s.Answer(), expected);
    }
}

// The tutorial's free letter can leave a letter in a cell with no button
// recorded for it: taking it back frees a hidden button that shows it and
// holds no position.
TEST(PuzzleStateTest, ALetterWithoutItsButtonIsTakenBackAndItsButtonFreed) {
    PuzzleState s = Board({{"ZOO", 2, 2, true}});
    s.TapCell(2, 2);
    s.SetPool(Pool("OOZ"));
    // The second O button goes first, so the first O button holds position 1.
    s.TapButton(1);
    s.TapButton(0);
    ASSERT_EQ(s.Answer(), "OO*");
    s.OpenFirstLetter();   // Z at 0; the record of the first O button goes, its letter stays
    ASSERT_EQ(s.Answer(), "ZO*");
    ASSERT_EQ(s.Words()[0].slots[1], -1);
    ASSERT_TRUE(s.Buttons()[0].hidden);
    EXPECT_TRUE(s.TakeBack(1).tookBack);
    EXPECT_EQ(s.Answer(), "Z**");
    EXPECT_FALSE(s.Buttons()[0].hidden);
    EXPECT_TRUE(s.Buttons()[0].interactable);
    EXPECT_FALSE(s.TakeBack(2).tookBack);   // an empty cell: nothing
    EXPECT_FALSE(s.TakeBack(0).tookBack);   // a locked one: nothing
}

TEST(PuzzleStateTest, LockingAWordEndsTheCursorAndAFullBoardIsAllLocked) {
    PuzzleState s = Crossing();
    s.Reveal(1, 3);
    s.Reveal(3, 3);
    s.TapCell(2, 2);
    s.SetPool(Pool("CAT"));
    for (const char* l : {"C", "A", "T"})
        s.TapButton(Free(s, l));
    EXPECT_TRUE(s.SelectedWordWrong());   // full and not locked: wrong until the rules lock it
    const PuzzleChange locked = s.Lock(0);
    EXPECT_EQ(locked.cells.size(), 3u);
    EXPECT_FALSE(s.Cursor());
    EXPECT_EQ(s.Answer(1), "MAP");   // the crossing word is complete too
    EXPECT_TRUE(s.AllLocked());
}

// The hints on CAT with letters put in: the position each opens, and the answer after.
TEST(PuzzleStateTest, HintsOpenTheFirstWrongPositionAndFillTheWord) {
    struct Case {
        const char* name;
        std::string placed;
        PuzzleChange (PuzzleState::*hint)();
        std::string answer;
        int32_t opened;
        bool locked0;
    };
    const Case cases[] = {
        {"open letter on an empty word", "", &PuzzleState::OpenLetter, "C**", 0, true},
        {"open letter replaces a wrong letter", "T", &PuzzleState::OpenLetter, "C**", 0, true},
        {"open letter moves a right letter from later", "AC", &PuzzleState::OpenLetter, "C**", 0, true},
        {"open letter after a right start", "C", &PuzzleState::OpenLetter, "CA*", 1, false},
        {"remove letters takes out the wrong ones", "CT", &PuzzleState::RemoveLetters, "C**", -1, false},
        {"guess the word", "T", &PuzzleState::GuessWord, "CAT", -1, false},
        {"the tutorial's letter", "", &PuzzleState::OpenFirstLetter, "C**", 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PuzzleState s = Board({{"CAT", 2, 2, true}, {"ZOO", 8, 0, true}});
        s.TapCell(2, 2);
        s.SetPool(Pool("CATXY"));
        for (const std::string& l : SplitLetters(k.placed))
            s.TapButton(Free(s, l));
        const PuzzleChange change = (s.*k.hint)();
        EXPECT_EQ(s.Answer(), k.answer);
        EXPECT_EQ(change.position, k.opened);
        EXPECT_EQ(s.Cell(2, 2).locked, k.locked0);
    }
}

TEST(PuzzleStateTest, RemovingLettersPutsAwayEveryButtonTheAnswerDoesNotNeed) {
    PuzzleState s = Board({{"CAT", 2, 2, true}});
    s.TapCell(2, 2);
    s.SetPool(Pool("XCAYT"));   // and Q fillers
    s.RemoveLetters();
    for (int32_t i = 0; i < PuzzleState::BUTTONS; ++i) {
        const std::string& l = s.Buttons()[static_cast<size_t>(i)].letter;
        EXPECT_EQ(s.Buttons()[static_cast<size_t>(i)].hidden, l != "C" && l != "A" && l != "T") << i;
    }
    EXPECT_TRUE(s.Words()[0].lettersRemoved);
}

// The first two levels colour the answer's letters; a placed letter is blue.
TEST(PuzzleStateTest, ButtonsArePaintedForTheFirstLevels) {
    struct Case {
        PuzzleState::Teaching teaching;
        std::string pool;
        std::vector<ButtonTone> tones;   // of the first five buttons, after C is placed
    };
    using T = ButtonTone;
    const Case cases[] = {
        {PuzzleState::Teaching::None, "CATXY", {T::White, T::Normal, T::Normal, T::Normal, T::Normal}},
        {PuzzleState::Teaching::AnswerFirst, "CATXY", {T::White, T::Tutorial, T::Tutorial, T::Normal, T::Normal}},
        {PuzzleState::Teaching::AnswerLetters, "XTYAC", {T::Normal, T::Tutorial, T::Normal, T::Tutorial, T::White}},
    };
    for (const Case& k : cases) {
        PuzzleState s = Board({{"CAT", 2, 2, true}}, k.teaching);
        s.TapCell(2, 2);
        s.SetPool(Pool(k.pool));
        s.TapButton(Free(s, "C"));
        s.RefreshButtons();
        s.PaintButtons(3, {"C", "A", "T"});
        for (size_t i = 0; i < k.tones.size(); ++i) {
            EXPECT_EQ(s.Buttons()[i].tone, k.tones[i]) << static_cast<int>(k.teaching) << " button " << i;
            EXPECT_EQ(s.Buttons()[i].blue, k.tones[i] == T::White);
        }
    }
}

}  // namespace
