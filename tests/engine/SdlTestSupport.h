#pragma once
// Shared helpers of the SDL backend tests: an offscreen backend with the bundled
// fonts, screenshots read back as pixels, and pictures made in memory.

#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace sdltest {

inline BackendOptions Offscreen(int w, int h, Rect insets = {}) {
    BackendOptions o;
    o.windowWidth = w;
    o.windowHeight = h;
    o.offscreen = true;
    o.safeAreaInsets = insets;
    o.fontRegular = CROSSWORD_SOURCE_DIR "/assets/fonts/NotoSans-Regular.ttf";
    o.fontBold = CROSSWORD_SOURCE_DIR "/assets/fonts/NotoSans-Bold.ttf";
    return o;
}

inline std::filesystem::path TempFile(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : test)
        if (c == '/') c = '_';
    // The process id keeps runs of several builds at once apart.
    return std::filesystem::temp_directory_path() / ("sdl-" + std::to_string(getpid()) + "-" + test + "-" + name);
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A screenshot read back as RGB pixels.
class Shot {
public:
    explicit Shot(const std::filesystem::path& png) {
        if (SDL_Surface* loaded = IMG_Load(png.string().c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(surface_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }
    Color At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], 255};
    }
    // Pixels in [x0, x1) x [y0, y1) whose colour differs from c.
    int CountOther(int x0, int y0, int x1, int y1, Color c) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !(At(x, y) == c);
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Takes a screenshot of the backend and reads it back.
inline std::unique_ptr<Shot> TakeShot(SdlBackend& backend, const std::string& name = "shot.png") {
    const auto path = TempFile(name);
    EXPECT_TRUE(backend.SaveScreenshot(path.string()));
    auto shot = std::make_unique<Shot>(path);
    std::filesystem::remove(path);
    return shot;
}

// PNG or JPEG bytes of a picture painted by paint(x, y) -> ARGB.
template <class Paint>
std::vector<uint8_t> MakePicture(int w, int h, bool jpeg, Paint paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = paint(x, y);
    const auto path = TempFile(jpeg ? "picture.jpg" : "picture.png");
    if (jpeg)
        IMG_SaveJPG(s, path.string().c_str(), 95);
    else
        IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    auto bytes = ReadBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

// A silent mono 16-bit WAV clip of that many samples at 44.1 kHz.
inline std::vector<uint8_t> SilentWav(uint32_t samples) {
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> b(44 + dataBytes, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
    std::memcpy(&b[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 44100);
    put32(28, 44100 * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&b[36], "data", 4);
    put32(40, dataBytes);
    return b;
}

}  // namespace sdltest
