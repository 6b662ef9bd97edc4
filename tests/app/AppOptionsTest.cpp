// The command line of crossword-game: every flag, both spellings of a value,
// and one clear line for each bad one.

#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

// Mixes "--flag value" with "--flag=value" in one command line, so both spellings are read side by
// side. The second argument is the default assets folder, which --assets overrides here.
TEST(AppOptions, ReadsEveryFlag) {
    AppOptionsResult r = ParseAppOptions(
        {"--data-dir", "/tmp/d", "--assets=/a", "--window", "1080x2340", "--offscreen", "--safe-area", "0,88,0,34",
         "--now", "2026-12-22T10:00:00", "--settings", "s.json", "--seed=42", "--script", "run.txt"},
        "/default");
    ASSERT_EQ(r.error, "");
    const AppOptions& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.windowWidth, 1080);
    EXPECT_EQ(o.windowHeight, 2340);
    EXPECT_TRUE(o.offscreen);
    EXPECT_EQ(o.safeArea, (Rect{0, 88, 0, 34}));
    EXPECT_EQ(o.now->hour, 10);
    EXPECT_EQ(o.settingsFile, "s.json");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scriptFile, "run.txt");

    // With no flags at all, the assets folder falls back to the second argument and the window to
    // 540x960.
    AppOptions d = ParseAppOptions({}, "/default").options;
    EXPECT_EQ(d.assetsDir, "/default");
    EXPECT_EQ(d.windowWidth, 540);
    EXPECT_EQ(d.windowHeight, 960);
    EXPECT_FALSE(d.headless || d.offscreen || d.now || d.seed);
}

TEST(AppOptions, ABadFlagGetsOneLine) {
    struct Case {
        std::vector<std::string> args;
        // The start of the expected message, so a row may leave out the quoted value that follows.
        const char* error;
    };
    // The rows cover missing values, too few or too many parts, zero or negative sizes, trailing
    // text after a number, and flags that are unknown or clash.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown flag --fullscreen"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "540"}, "bad value for --window: \"540\""},
        {{"--window", "0x960"}, "bad value for --window: \"0x960\""},
        {{"--window", "540x960x2"}, "bad value for --window"},
        {{"--safe-area", "0,88,0"}, "bad value for --safe-area"},
        {{"--safe-area", "0,88,0,34,1"}, "bad value for --safe-area"},
        {{"--safe-area", "0,-5,0,34"}, "bad value for --safe-area"},
        {{"--now", "2026-12-22"}, "bad value for --now"},
        {{"--seed", "-1"}, "bad value for --seed"},
        {{"--seed", "12abc"}, "bad value for --seed"},
        {{"--data-dir="}, "bad value for --data-dir"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--offscreen"}, "--headless and --offscreen exclude each other"},
        {{"stray"}, "unknown flag stray"},
    };
    for (const Case& c : cases) {
        std::string error = ParseAppOptions(c.args, "/a").error;
        // Searching backwards from position 0 can match only at the start, so the result is 0
        // exactly when the message begins with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.error << " / got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
