// Start-up of the real executable, headless, on a data folder whose
// preferences the test writes through the preferences service: the save file
// it leaves is read back with crossword-save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/FilePreferences.h"

namespace {

const std::string GAME = CROSSWORD_BINARY_DIR "/src/app/crossword-game";
const std::string SAVE_TOOL = CROSSWORD_BINARY_DIR "/tools/save/crossword-save";
const std::string FIXTURE_ASSETS = CROSSWORD_BINARY_DIR "/fixtures/assets";

// One state of the stored preferences and what start-up must make of it. Strings and numbers are
// kept apart because they are written with different setters.
struct StartupCase {
    std::string name;
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::vector<std::string> expectLog;   // the script checks these lines
    std::string saveFile;                 // empty: none may be written
};

// Test names and failure messages show a case by its name.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

// A file that cannot be opened gives an empty string rather than a failure, so callers find out
// from what they then look for in the text.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class StartupTest : public testing::TestWithParam<StartupCase> {
protected:
    void SetUp() override {
        // Skipping here leaves SetUp before dir is set, and TearDown still runs, then with an
        // empty path.
        if (!std::filesystem::exists(GAME) || !std::filesystem::exists(SAVE_TOOL) ||
            !std::filesystem::exists(FIXTURE_ASSETS + "/levels0"))
            GTEST_SKIP() << "crossword-game, crossword-save or the fixture sets are not built";
        // A random folder name keeps cases that run at the same time from sharing data.
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() / ("startup-" + std::to_string(seed()));
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override {
        // With an error code, a folder that cannot be removed does not throw and so does not fail
        // the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Both output streams go to out.txt, which each call overwrites, so the output must be read
    // before the next Run. The result is the raw status from std::system, used only to compare
    // with 0.
    int Run(const std::string& command) { return std::system((command + " >" + (dir / "out.txt").string() + " 2>&1").c_str()); }

    std::filesystem::path dir;
};

TEST_P(StartupTest, StopsOrCompletesAsThePreferencesSay) {
    const StartupCase& c = GetParam();
    {
        // The block ends the life of this object before the game opens the same file.
        FilePreferences preferences(dir / "data" / FilePreferences::FILE_NAME);
        for (const auto& [key, value] : c.strings)
            preferences.SetString(key, value);
        for (const auto& [key, value] : c.ints)
            preferences.SetInt(key, value);
    }
    std::string script = "frames 10\n";
    // The lines go between quotes as they are, so an expected line must not contain a quote
    // itself.
    for (const auto& line : c.expectLog)
        script += "expect-log \"" + line + "\"\n";
    script += "quit\n";
    std::ofstream(dir / "script.txt") << script;

    const int code = Run(GAME + " --headless --data-dir " + (dir / "data").string() + " --assets " + FIXTURE_ASSETS +
                         " --now 2026-12-22T10:00:00 --script " + (dir / "script.txt").string());
    // A failed expect-log inside the script shows up here as a non-zero code, and the game's
    // output is printed with it.
    ASSERT_EQ(code, 0) << ReadAll(dir / "out.txt");
    const std::string log = ReadAll(dir / "data" / "crossword-game.log");
    {
        // Start-up only reads the preferences, in every state.
        FilePreferences after(dir / "data" / FilePreferences::FILE_NAME);
        // Both kinds of value go into one map that must match exactly, so a key added by the game
        // fails as well as one changed or lost.
        std::map<std::string, MemoryPreferences::Value> expected;
        for (const auto& [key, value] : c.strings)
            expected[key] = value;
        for (const auto& [key, value] : c.ints)
            expected[key] = value;
        EXPECT_EQ(after.Values(), expected);
    }

    // Checks all five languages, so a save in the wrong language is caught too. An empty saveFile
    // equals none of the names, and then no file may exist.
    for (const char* code : {"en", "ru", "de", "es", "ua"}) {
        const auto path = dir / "data" / ("userData_" + std::string(code) + ".dict");
        EXPECT_EQ(std::filesystem::exists(path), c.saveFile == path.filename().string()) << path;
    }
    if (c.saveFile.empty()) {
        EXPECT_EQ(log.find("User data loaded"), std::string::npos) << log;
        return;
    }
    // The dump replaces the game's output in out.txt, which the next line parses as JSON.
    ASSERT_EQ(Run(SAVE_TOOL + " dump " + (dir / "data" / c.saveFile).string()), 0);
    const auto record = nlohmann::json::parse(ReadAll(dir / "out.txt"));
    EXPECT_EQ(record.at("money"), 150);
    // Set and level numbers are text keys in the JSON, not array positions.
    const auto& level = record.at("complectsData").at("0").at("levelsData").at("0");
    EXPECT_TRUE(level.at("opened"));
    EXPECT_EQ(level.at("wordsStatus").size(), 3u);  // the fixture's level 0 has three words
    EXPECT_EQ(record.at("currComplect"), 0);
}

// The first case stores both language and agreement and goes all the way; each of the others
// leaves one out and must stop without a save file.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupTest,
    testing::Values(
        StartupCase{"LanguageAndAgreementStored",
                    {{"lang", "de"}, {"agreementAccepted", "true"}},
                    {{"langNumber", 2}},
                    {"Audio source inited", "User data loaded", "Advertising inited", "Daily reward inited"},
                    "userData_de.dict"},
        StartupCase{"NoLanguageStopsAfterTheLocalisationStep",
                    {{"agreementAccepted", "true"}},
                    {},
                    {"Audio source inited", "Start-up waits for the language choice"},
                    ""},
        StartupCase{"NoAgreementStopsToo",
                    {{"lang", "ua"}},
                    {{"langNumber", 3}},
                    {"Start-up waits for the agreement"},
                    ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
