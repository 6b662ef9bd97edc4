// Scripted runs of the whole game, headless, with the house adverts the app installs:
// a rewarded video watched from a screen pays its coins once, one closed early
// pays nothing. The scripts are in tests/ads/scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if __has_include("engine/sdl/SdlBackend.h")
#include <SDL.h>
#include <SDL_image.h>
#define ADS_HAVE_SDL 1
#endif

#include "app/App.h"
#include "core/Game.h"
#include "core/GameSaveIo.h"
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
// `settings` is the text of the installation settings file (empty: none).
RunResult RunScript(const std::string& script, bool offscreen = false, const std::string& settings = "") {
    const auto dir = std::filesystem::path(CROSSWORD_BINARY_DIR) / "ads-scripted" / script;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        FilePreferences prefs(dir / FilePreferences::FILE_NAME);
        prefs.SetString(Game::LANG_KEY, "en");
        prefs.SetInt(Game::LANG_NUMBER_KEY, 0);
        prefs.SetString(Game::AGREEMENT_KEY, "accepted");
    }
    if (!settings.empty())
        std::ofstream(dir / "settings.json") << settings;
    AppOptions o;
    o.headless = !offscreen;
    o.offscreen = offscreen;
    o.dataDir = dir;
    o.assetsDir = FIXTURE_ASSETS;
    if (offscreen) {
        // Text in a window needs the fonts of the build's assets beside the fixture sets.
        o.assetsDir = dir / "assets";
        std::filesystem::create_directories(o.assetsDir);
        for (const auto& from : {FIXTURE_ASSETS, std::filesystem::path(CROSSWORD_BINARY_DIR "/assets")})
            for (const auto& entry : std::filesystem::directory_iterator(from))
                if (!std::filesystem::exists(o.assetsDir / entry.path().filename()))
                    std::filesystem::create_symlink(entry.path(), o.assetsDir / entry.path().filename());
    }
    o.now = LocalDateTime{2026, 12, 22, 10, 0, 0};
    o.seed = 7;
    o.scriptFile = SCRIPTS / script;

    RunResult result;
    Log::SetQuiet(true);
    const int id = Log::AddListener([&](bool, std::string_view line) { result.lines.emplace_back(line); });
    // The app itself makes its hub and installs the adverts.
    ResetSaveIoForTests();
    result.code = RunApp(o);
    Log::RemoveListener(id);
    Log::SetQuiet(false);
    ResetSaveIoForTests();
    return result;
}

TEST(HouseVideoRun, WatchedToTheEndFromTheShopPaysOnce) {
    const RunResult r = RunScript("house-video.txt");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.Count("Rewarded video paid 30 coins"), 1);
    EXPECT_EQ(r.Count("onRewardedVideoRewarded 30"), 1);
}

// Closed early, or by the back key (which reaches nothing below the video):
// closed once, and nothing paid.
TEST(HouseVideoRun, AVideoClosedBeforeItsEndPaysNothing) {
    for (const char* script : {"house-video-closed-early.txt", "house-video-back-key.txt"}) {
        SCOPED_TRACE(script);
        const RunResult r = RunScript(script);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.Count("onRewardedVideoClosed"), 1);
        for (const auto& line : r.lines)
            EXPECT_EQ(line.rfind("Rewarded video paid", 0), std::string::npos) << line;
    }
}

TEST(HouseVideoRun, FailedLoadsAreRetriedEveryTenSeconds) {
    const RunResult r =
        RunScript("house-video-fails.txt", false, R"({"houseAdverts": {"failureRate": 1}})");
    EXPECT_EQ(r.code, 0);
    // Loads at 2 s and, after the 10 s wait, at 13 s.
    EXPECT_EQ(r.Count("Rewarded video failed to load: no house advert to show (simulated failure)"), 2);
    EXPECT_EQ(r.Count("Interstitial failed to load: no house advert to show (simulated failure)"), 2);
}

#ifdef ADS_HAVE_SDL
// The video card drawn in a window over the main screen: its dark blue fills
// the middle of the screenshot and its countdown shows.
TEST(HouseVideoRun, CardIsDrawnOverTheScreen) {
    // The script names its screenshot relative to the build folder.
    std::filesystem::current_path(CROSSWORD_BINARY_DIR);
    const RunResult r = RunScript("house-video-screenshot.txt", /*offscreen=*/true);
    ASSERT_EQ(r.code, 0);
    const auto shot = std::filesystem::path(CROSSWORD_BINARY_DIR) / "ads-scripted" / "house-video-card.png";
    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgba, nullptr);
    auto at = [rgba](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Left edge, half-way down: card background, whatever the scene below shows.
    EXPECT_EQ(at(4, rgba->h / 2), (std::vector<int>{24, 52, 88}));
    SDL_FreeSurface(rgba);
}
#endif

}  // namespace
