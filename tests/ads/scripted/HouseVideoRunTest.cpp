// Scripted runs of the whole game, headless, with the house adverts installed:
// a rewarded video watched from a screen pays its coins once, one closed early
// pays nothing. The scripts are in tests/ads/scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsStartup.h"
#include "app/App.h"
#include "core/Game.h"
#include "engine/Log.h"
#include "engine/services/FilePreferences.h"

namespace {

const std::filesystem::path SCRIPTS = CROSSWORD_SOURCE_DIR "/tests/ads/scripts";
const std::filesystem::path FIXTURE_ASSETS = CROSSWORD_BINARY_DIR "/fixtures/assets";

struct RunResult {
    int code;
    std::vector<std::string> lines;
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

// A player who chose English and accepted the terms, on the first day.
RunResult RunScript(const std::string& script) {
    const auto dir = std::filesystem::path(CROSSWORD_BINARY_DIR) / "ads-scripted" / script;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        FilePreferences prefs(dir / FilePreferences::FILE_NAME);
        prefs.SetString(Game::LANG_KEY, "en");
        prefs.SetInt(Game::LANG_NUMBER_KEY, 0);
        prefs.SetString(Game::AGREEMENT_KEY, "accepted");
    }
    AppOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.assetsDir = FIXTURE_ASSETS;
    o.now = LocalDateTime{2026, 12, 22, 10, 0, 0};
    o.seed = 7;
    o.scriptFile = SCRIPTS / script;

    RunResult result;
    Log::SetQuiet(true);
    const int id = Log::AddListener([&](bool, std::string_view line) { result.lines.emplace_back(line); });
    Game::ResetForTests();
    InstallAdverts();
    result.code = RunApp(o);
    Log::RemoveListener(id);
    Log::SetQuiet(false);
    Game::ResetForTests();
    return result;
}

TEST(HouseVideoRun, WatchedToTheEndFromTheShopPaysOnce) {
    const RunResult r = RunScript("house-video.txt");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.Count("Rewarded video paid 30 coins"), 1);
    EXPECT_EQ(r.Count("onRewardedVideoRewarded 30"), 1);
}

TEST(HouseVideoRun, ClosedEarlyPaysNothing) {
    const RunResult r = RunScript("house-video-closed-early.txt");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.Count("onRewardedVideoClosed"), 1);
    for (const auto& line : r.lines)
        EXPECT_EQ(line.rfind("Rewarded video paid", 0), std::string::npos) << line;
}

}  // namespace
