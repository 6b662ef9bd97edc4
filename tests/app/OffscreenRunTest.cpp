// A scripted run through the offscreen SDL backend takes a screenshot of the
// window's size that shows the scene (not one flat colour), also on a window
// taller than 9:16.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <set>

#include <SDL.h>
#include <SDL_image.h>

#include "app/App.h"
#include "engine/Log.h"

namespace {

#if __has_include("engine/sdl/SdlBackend.h")

struct Surface {
    SDL_Surface* s;
    ~Surface() { SDL_FreeSurface(s); }
};

TEST(OffscreenRun, ScreenshotHasTheWindowSizeAndShowsTheScene) {
    Log::SetQuiet(true);
    auto dir = std::filesystem::temp_directory_path() / ("offscreen-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto shot = dir / "shot.png";
    auto script = dir / "shot.txt";
    std::ofstream(script) << "frames 2\nexpect ChooseDefaultLanguage interactable\nscreenshot " << shot.string() << "\n";
    int code = AppMain({"--offscreen", "--window", "600x1300", "--data-dir", (dir / "data").string(), "--script",
                        script.string()},
                       CROSSWORD_BINARY_DIR "/assets");
    Log::SetQuiet(false);
    ASSERT_EQ(code, 0);

    Surface png{IMG_Load(shot.string().c_str())};
    ASSERT_NE(png.s, nullptr) << IMG_GetError();
    EXPECT_EQ(png.s->w, 600);
    EXPECT_EQ(png.s->h, 1300);
    Surface rgba{SDL_ConvertSurfaceFormat(png.s, SDL_PIXELFORMAT_RGBA32, 0)};
    ASSERT_NE(rgba.s, nullptr);
    std::set<uint32_t> colours;
    auto* pixels = static_cast<const uint8_t*>(rgba.s->pixels);
    for (int y = 0; y < rgba.s->h; y += 7)
        for (int x = 0; x < rgba.s->w; x += 7) {
            uint32_t p;
            std::memcpy(&p, pixels + y * rgba.s->pitch + x * 4, 4);
            colours.insert(p);
        }
    EXPECT_GT(colours.size(), 3u);  // background, panel, buttons, text and their edges
    std::filesystem::remove_all(dir);
}

#endif

}  // namespace
