// CPU time of one frame of a 300-element screen drawn by the offscreen SDL
// backend at 1080 x 1920 pixels: a puzzle-like board of rounded cells with
// letters, a row of letter buttons, a picture, icons and a few text lines.
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

BackendOptions Options() {
    BackendOptions o;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    o.offscreen = true;
    o.fontRegular = CROSSWORD_SOURCE_DIR "/assets/fonts/NotoSans-Regular.ttf";
    o.fontBold = CROSSWORD_SOURCE_DIR "/assets/fonts/NotoSans-Bold.ttf";
    return o;
}

std::vector<uint8_t> PictureBytes(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = 0xFF000000u | Uint32(x * 255 / w) << 16 | Uint32(y * 255 / h) << 8 | 0x80;
    const std::string path = jpeg ? "/tmp/bench_frame_picture.jpg" : "/tmp/bench_frame_picture.png";
    if (jpeg)
        IMG_SaveJPG(s, path.c_str(), 90);
    else
        IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

struct Screen {
    TextureHandle picture = 0, icon = 0;
};

// 300 drawing calls: 1 picture, 140 cells and 100 of their letters, 14 buttons
// with 14 letters, 20 icons, 10 text lines and a clip around the board.
void DrawScreen(Backend& b, const Screen& s, int frame, bool changingText) {
    static const char* letters[] = {"А", "Б", "В", "Ґ", "Є", "І", "Ї", "K", "Ö", "Ñ", "Ж", "Ш", "Щ", "Я"};
    b.BeginFrame({30, 34, 48, 255});
    b.DrawSprite(s.picture, {40, 160, 1000, 640}, {255, 255, 255, 255});
    const Rect board{40, 830, 1000, 700};
    b.SetClip(&board);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 14; ++col) {
            const int i = row * 14 + col;
            const Rect cell{44.0f + col * 71, 834.0f + row * 69, 66, 64};
            b.DrawRect(cell, {245, 240, 230, 255}, 10);
            if (i < 100) b.DrawText(letters[i % 14], {cell.x + 20, cell.y + 4}, 44, true, {40, 40, 40, 255});
        }
    }
    b.SetClip(nullptr);
    for (int i = 0; i < 14; ++i) {
        const Rect button{40.0f + (i % 7) * 145, 1560.0f + (i / 7) * 150, 130, 130};
        b.DrawRect(button, {250, 200, 80, 255}, 24);
        b.DrawText(letters[(i + frame * changingText) % 14], {button.x + 40, button.y + 20}, 70, true, {30, 30, 30, 255});
    }
    for (int i = 0; i < 20; ++i)
        b.DrawSprite(s.icon, {40.0f + i * 50, 40, 44, 44}, {255, 255, 255, 200});
    for (int i = 0; i < 10; ++i) {
        std::string line = "Уровень " + std::to_string(i + 1) + " · coins " + std::to_string(changingText ? frame % 1000 : 120);
        b.DrawText(line, {40.0f + (i % 2) * 520, 100.0f + (i / 2) * 10}, 28, false, {255, 255, 255, 255});
    }
    b.EndFrame();
}

void RunFrames(benchmark::State& state, bool changingText) {
    SdlBackend backend(Options());
    Screen s;
    s.picture = backend.LoadTexture(PictureBytes(1024, 656, true), 1024);
    s.icon = backend.LoadTexture(PictureBytes(64, 64, false));
    int frame = 0;
    DrawScreen(backend, s, frame++, changingText);  // fills the caches
    for (auto _ : state) DrawScreen(backend, s, frame++, changingText);
    state.SetItemsProcessed(state.iterations() * 300);
}

void BM_FrameOf300Elements(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameOf300ElementsWithChangingText(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_FrameOf300Elements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOf300ElementsWithChangingText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
