/*
 * Checks how an answer turns into board letters and how raw text splits into letters. A table runs
 * each answer through both the board form and the letter count, so the two cannot drift apart. The
 * other tests cover splitting, combining marks and damaged bytes.
 */
#include "crossword/Letters.h"

#include <gtest/gtest.h>

namespace {

struct AnswerCase {
    const char* answer;
    const char* boardForm;
    int letters;
};

// Letters are code points after full upper-casing, spaces dropped.
TEST(LettersTest, AnswersBecomeBoardLetters) {
    const AnswerCase cases[] = {
        {"cats", "CATS", 4},
        {"ice cream", "ICECREAM", 8},
        {"New York", "NEWYORK", 7},
        {"ёлка", "ЁЛКА", 4},                  // Cyrillic: two bytes a letter
        {"ґанок", "ҐАНОК", 5},
        {"äpfel", "ÄPFEL", 5},
        {"año", "AÑO", 3},
        {"straße", "STRASSE", 7},            // upper-casing may add letters
        {"", "", 0},
        {"   ", "", 0},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(BoardFormOfAnswer(c.answer), c.boardForm);
        EXPECT_EQ(LetterCountOfAnswer(c.answer), c.letters);
    }
}

TEST(LettersTest, LettersAreOneCodePointEach) {
    EXPECT_EQ(LettersOfAnswer("ёж ик"), (std::vector<std::string>{"Ё", "Ж", "И", "К"}));
    // SplitLetters keeps case and spaces; LettersOfAnswer is the one that upper-cases and drops
    // spaces.
    EXPECT_EQ(SplitLetters("a ё"), (std::vector<std::string>{"a", " ", "ё"}));
    EXPECT_EQ(SplitLetters("𝄞x"), (std::vector<std::string>{"𝄞", "x"}));  // four-byte code point
}

TEST(LettersTest, ComposedFormJoinsCombiningMarks) {
    EXPECT_EQ(ComposedForm("\xD0\x95\xCC\x88\xD0\xBB\xD0\xBA\xD0\xB0"), "Ёлка");  // Е + U+0308
    EXPECT_EQ(LettersOfAnswer(ComposedForm("A\xCC\x88pfel")).front(), "Ä");
    EXPECT_EQ(ComposedForm("CATS"), "CATS");
}

TEST(LettersTest, MalformedBytesBecomeReplacementLetters) {
    // The literal is in two pieces because a B right after \xff would be read as another hex
    // digit.
    EXPECT_EQ(SplitLetters("A\xff" "B"), (std::vector<std::string>{"A", "\xEF\xBF\xBD", "B"}));
    EXPECT_EQ(SplitLetters("\xD0"), (std::vector<std::string>{"\xEF\xBF\xBD"}));  // cut two-byte letter
    // A surrogate has no valid UTF-8 form, so U+FFFD is written instead.
    EXPECT_EQ(CodePointToUtf8(0xD800), "\xEF\xBF\xBD");
}

}  // namespace
