// Label layout: wrapping at spaces, breaking over-long words between letters
// (code points, not bytes), explicit line breaks; and how a label draws its lines.

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/Label.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"

namespace {

// One unit per letter.
float Letters(std::string_view s) { return static_cast<float>(CodePointCount(s)); }

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (auto& l : lines)
        out.push_back(l.text);
    return out;
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWordsBetweenLetters) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the quick brown fox", 9, {"the quick", "brown fox"}},
        {"the quick brown fox", 100, {"the quick brown fox"}},
        {"ЖЁЛТЫЙ ҐАНОК", 6, {"ЖЁЛТЫЙ", "ҐАНОК"}},                   // two bytes per letter, still 6 letters
        {"ПРИВЕТСТВИЕ", 4, {"ПРИВ", "ЕТСТ", "ВИЕ"}},                // a word wider than the line
        {"a ÜBERGRÖSSENTABELLE b", 8, {"a", "ÜBERGRÖS", "SENTABEL", "LE b"}},
        {"one\ntwo three", 20, {"one", "two three"}},
        {"", 10, {""}},
        {"x", 0.5f, {"x"}},                                          // narrower than a letter: one per line, never empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(LayoutText(c.text, c.width, true, Letters)), c.lines) << c.text;
    EXPECT_EQ(Texts(LayoutText("no wrap here\nat all", 3, false, Letters)),
              (std::vector<std::string>{"no wrap here", "at all"}));
}

TEST(Utf8, DamagedTextDecodesLetterByLetterWithoutOverrunning) {
    EXPECT_EQ(CodePointCount("Їжак"), 4u);
    EXPECT_EQ(CodePointCount("\xd0"), 1u);          // cut in the middle of a letter
    EXPECT_EQ(CodePointCount("\xe2\x82"), 2u);
    EXPECT_EQ(CodePointCount("\xc0\xaf"), 2u);      // overlong form refused
    EXPECT_EQ(SplitCodePoints("aЄ€😀").size(), 4u);
    std::string out;
    for (char32_t cp : {U'Ґ', U'€', U'😀'})
        AppendUtf8(out, cp);
    EXPECT_EQ(out, "Ґ€😀");
    // Values with no UTF-8 form are written as the replacement letter, never as
    // bytes a reader would refuse.
    for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        out.clear();
        AppendUtf8(out, cp);
        EXPECT_EQ(out, "\xEF\xBF\xBD") << static_cast<uint32_t>(cp);
    }
}

struct LabelTest : EngineFixture {};

TEST_F(LabelTest, DrawsWrappedLinesAndShrinksToFit) {
    Node* n = Box(&engine.Root(), "label", {0, 0}, {500, 300});
    // Headless text is 0.5 of the size per letter: 20 letters of size 50 are 500 wide.
    auto* label = n->AddComponent<Label>("twelve chars and eight", 50);
    engine.Step();
    EXPECT_EQ(backend.LastFrame().textsDrawn, std::vector<std::string>{});  // drawn this frame, seen next
    engine.Step();
    EXPECT_EQ(backend.LastFrame().textsDrawn, (std::vector<std::string>{"twelve chars and", "eight"}));
    label->wrap = false;
    label->shrinkToFit = true;
    engine.Step();
    engine.Step();
    EXPECT_EQ(backend.LastFrame().textsDrawn, (std::vector<std::string>{"twelve chars and eight"}));
    EXPECT_LE(label->Lines(backend, 500, 50 * 0.9f * 0.9f).front().width, 500);
}

}  // namespace
