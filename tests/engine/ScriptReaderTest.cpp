// Reading scripts: every command's arguments, quotes and comments, and a bad
// line reported with its number and reason before anything runs.

#include <gtest/gtest.h>

#include "engine/ScriptReader.h"

namespace {

// One script holds a line for each form tested, and the checks below index the commands in script
// order. The comment and the blank line yield no command but still count as lines.
TEST(ScriptReader, ReadsEveryCommandWithItsArguments) {
    Script s = ReadScript(
        "# a comment line\n"
        "\n"
        "frames 3\n"
        "seconds 0.5   # trailing comment\n"
        "tap complectRows[2]/buttons[3]\n"
        "tap-at 540 -10.5\n"
        "drag 1 2 3 4 0.25\n"
        "touch 7 move 10 20\n"
        "key back\n"
        "type \"Ґ Є\"\n"
        "expect title text \"say \\\"hi\\\" # not a comment\"\n"
        "expect Play not-interactable\n"
        "expect cell sprite locked\n"
        "expect-scene GAME\n"
        "expect-log \"User data loaded\"\n"
        "dump out.json\n"
        "screenshot shot.png\n"
        "quit\n");
    ASSERT_FALSE(s.error) << s.error->message;
    // 18 lines less the comment and the blank one. It has to be an ASSERT because the checks below
    // index up to c[15].
    ASSERT_EQ(s.commands.size(), 16u);
    const auto& c = s.commands;
    using Op = ScriptOp;
    const Op ops[] = {Op::Frames, Op::Seconds, Op::Tap,    Op::TapAt,       Op::Drag,      Op::Touch,
                      Op::Key,    Op::Type,    Op::Expect, Op::Expect,      Op::Expect,    Op::ExpectScene,
                      Op::ExpectLog, Op::Dump, Op::Screenshot, Op::Quit};
    for (size_t i = 0; i < std::size(ops); ++i)
        EXPECT_EQ(c[i].op, ops[i]) << c[i].source;
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].frames, 3);
    EXPECT_DOUBLE_EQ(c[1].seconds, 0.5);
    // The reader keeps a node path as one plain name; splitting it and finding the node is left to
    // the run.
    EXPECT_EQ(c[2].name, "complectRows[2]/buttons[3]");
    EXPECT_FLOAT_EQ(c[3].y1, -10.5f);
    EXPECT_FLOAT_EQ(c[4].y2, 4);
    EXPECT_DOUBLE_EQ(c[4].seconds, 0.25);
    EXPECT_EQ(c[5].touchId, 7);
    EXPECT_EQ(c[5].phase, ScriptTouchPhase::Move);
    EXPECT_EQ(c[6].name, "back");
    EXPECT_EQ(c[7].text, "Ґ Є");
    EXPECT_EQ(c[8].check, ScriptCheck::Text);
    // Inside quotes a backslash keeps the next quote as text, and # starts no comment, unlike the
    // one after "seconds 0.5" above.
    EXPECT_EQ(c[8].text, "say \"hi\" # not a comment");
    EXPECT_EQ(c[9].check, ScriptCheck::NotInteractable);
    // The expected value of a sprite check is stored in text, the same field a text check uses.
    EXPECT_EQ(c[10].text, "locked");
    EXPECT_EQ(c[11].name, "GAME");
    EXPECT_EQ(c[12].text, "User data loaded");
    EXPECT_EQ(c[13].name, "out.json");
    EXPECT_EQ(c[14].name, "shot.png");
    EXPECT_EQ(c[15].op, ScriptOp::Quit);
    EXPECT_EQ(c[15].line, 18);
}

// Each bad line is put third, between good ones, so the reported number must be 3 whatever the
// reason. "frames 99999999", "seconds nan" and "seconds 1e9" show that a value can parse as a
// number and still be refused for its range.
TEST(ScriptReader, ABadLineIsReportedWithItsNumberAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"frames", "frames takes 1 argument, found 0"},
        {"frames -1", "frames must be a whole number"},
        {"frames 2.5", "frames must be a whole number"},
        {"frames 99999999", "frames must be a whole number"},
        {"seconds nan", "seconds must be a number"},
        {"seconds 1e9", "seconds must be a number"},
        {"tap", "tap takes 1 argument, found 0"},
        {"tap-at 10", "tap-at takes 2 arguments, found 1"},
        {"tap-at 10 ten", "Y must be a number, found \"ten\""},
        {"drag 1 2 3 4", "drag takes 5 arguments, found 4"},
        {"touch 1 press 3 4", "touch phase must be begin, move, end or cancel"},
        {"touch one begin 3 4", "touch ID must be a whole number"},
        {"expect Play visible", "expect takes active, inactive"},
        {"expect Play text", "expect text needs a value"},
        {"expect Play active yes", "expect active takes no value"},
        {"expect-log \"unterminated", "a quoted text has no closing quote"},
        {"quit now", "quit takes 0 arguments, found 1"},
    };
    for (const Case& c : cases) {
        Script s = ReadScript(std::string("frames 1\n# fine\n") + c.line + "\nframes 1\n");
        // Stops here when there is no error, since the next lines dereference it.
        ASSERT_TRUE(s.error) << c.line;
        EXPECT_EQ(s.error->line, 3) << c.line;
        // rfind with position 0 matches only at the start, so a message may go on after the
        // reason, for example with the value it found.
        EXPECT_EQ(s.error->message.rfind(c.reason, 0), 0u) << c.line << " gave: " << s.error->message;
    }
}

TEST(ScriptReader, OddBytesNeverStopTheReader) {
    // No line ending at the end, CR-LF endings, NUL and stray high bytes.
    Script s = ReadScript("frames 1\r\nexpect \"a\xff\" text \"\xd0\"\r\nquit");
    // A carriage return kept as part of the argument would turn "1" into something that is not a
    // whole number, so passing here means CR-LF endings are dropped.
    ASSERT_FALSE(s.error);
    EXPECT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[1].name, "a\xff");
    // The length is given because the literal holds a NUL: 9 bytes for the first line, 1 for the
    // NUL and 6 for "tap x" with its line break. Without it the string would end after the first
    // line and no error could arise.
    Script nul = ReadScript(std::string("frames 1\n\0tap x\n", 16));
    ASSERT_TRUE(nul.error);
    EXPECT_EQ(nul.error->line, 2);
    // An empty script is valid input and simply holds no commands.
    EXPECT_TRUE(ReadScript("").commands.empty());
}

}  // namespace
