// Runs of the app that end before or at their first frame: bad settings and
// unreadable scripts exit 2 with one line, a script that cannot be read exits 1
// naming its line, and nothing of it runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "engine/Log.h"

namespace {

struct AppRunTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("app-run-" + std::to_string(::getpid()));
    AppRunTest() {
        std::filesystem::create_directories(dir);
        Log::SetQuiet(true);
    }
    ~AppRunTest() override {
        Log::SetQuiet(false);
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string()});
        return AppMain(args, CROSSWORD_BINARY_DIR "/assets");
    }
};

TEST_F(AppRunTest, BadSettingsAndMissingFilesExitWithTwo) {
    std::string script = Write("ok.txt", "frames 1\n");
    struct Case {
        const char* settings;
        int code;
    };
    const Case cases[] = {
        {"{}", 0},
        {"{\"caFile\": \"ca.pem\", \"bucketName\": \"later parts read this\"}", 0},
        {"not json", 2},
        {"[1, 2]", 2},
        {"{\"localBucket\": 5}", 2},
        {"{\"caFile\": \"\"}", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run({"--settings", Write("s.json", c.settings), "--script", script}), c.code) << c.settings;
    EXPECT_EQ(Run({"--settings", (dir / "missing.json").string(), "--script", script}), 2);
    // Nothing that is not a settings file is read to its end: /dev/zero once grew to 17 GB.
    EXPECT_EQ(Run({"--settings", "/dev/zero", "--script", script}), 2);
    EXPECT_EQ(Run({"--settings", dir.string(), "--script", script}), 2);
    EXPECT_EQ(Run({"--settings", Write("deep.json", "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}"),
                   "--script", script}),
              2);
    EXPECT_EQ(Run({"--script", (dir / "missing.txt").string()}), 2);
}

TEST_F(AppRunTest, AnUnreadableScriptLineFailsBeforeAnythingRuns) {
    // Line 3 cannot be read, so the tap on line 2 never happens and the log stays without it.
    std::string script = Write("bad.txt", "frames 1\ntap ChooseDefaultLanguage\nexpect Play shiny\n");
    EXPECT_EQ(Run({"--script", script}), 1);
    std::ifstream log(dir / "data" / "crossword-game.log");
    std::string all((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(all.find("Language accepted"), std::string::npos);
}

}  // namespace
