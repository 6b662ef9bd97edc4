// CPU time of one frame of a 300-node scene through the offscreen SDL backend
// at 1080 x 1920 pixels: a puzzle-like screen with a picture, a board of 140
// rounded cells (100 with letters), 14 letter buttons, hint buttons, a header
// and icons. One frame is a whole Engine::Step (input, updates, layout, drawing).
// The same screen drawn by direct backend calls shows what the renderer alone costs.
// Beside them, the real puzzle screen: scene "GAME" on a six-word level of the
// shipped sets (PuzzleWorld.h), opened as Play opens it, with the house adverts'
// banner over it, one frame as it stands and one with a word selected (its 14
// letter buttons shown).
#include "PuzzleWorld.h"
#include "ads/AdsStartup.h"
#include "core/Game.h"
#include "core/GameHub.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/NodeFinder.h"
#include "engine/services/Random.h"
#include "engine/sdl/SdlBackend.h"

#include <cmath>
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
// Under valgrind --tool=callgrind --instr-atstart=no only the measured frames of
// the puzzle screen are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

BackendOptions Options(int width = 1080, int height = 1920) {
    BackendOptions o;
    o.windowWidth = width;
    o.windowHeight = height;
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
    const std::string path = "/tmp/bench_frame_picture_" + std::to_string(getpid()) + (jpeg ? ".jpg" : ".png");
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


const char* const LETTERS[] = {"А", "Б", "В", "Ґ", "Є", "І", "Ї", "K", "Ö", "Ñ", "Ж", "Ш", "Щ", "Я"};

// Changes the letter of every button each frame, as typing and hints do.
class LetterShuffler : public Behaviour {
public:
    std::vector<Label*> labels;
    int frame = 0;
    void Update() override {
        ++frame;
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->text = LETTERS[(i + frame) % 14];
    }
};

Node* Add(Node* parent, const std::string& name, Vec2 topLeft, Vec2 size) {
    Node* n = parent->AddChild(name);
    n->transform.Place({0, 1}, {topLeft.x, -topLeft.y}, size);  // pivot at the top-left corner
    return n;
}

Label* AddText(Node* parent, const std::string& text, float size, bool bold, Color c) {
    Node* n = parent->AddChild("Text");
    n->transform.Stretch();
    auto* label = n->AddComponent<Label>(text, size, c);
    label->bold = bold;
    return label;
}

int CountNodes(Node& n) {
    int count = 1;
    for (size_t i = 0; i < n.ChildCount(); ++i) count += CountNodes(*n.Child(i));
    return count;
}

// 300 nodes under the engine's root.
Node* BuildScene(Engine& engine, bool changingText) {
    engine.clearColor = {30, 34, 48, 255};
    Node* screen = engine.CreateNode("GameScreen");
    screen->transform.Stretch();
    screen->AddComponent<Image>(Sprite::Plain("background"), Color{30, 34, 48, 255});

    Node* header = Add(screen, "header", {0, 0}, {1080, 150});
    header->AddComponent<Image>(Sprite::Plain("header"), Color{20, 24, 36, 255});
    AddText(Add(header, "coins", {700, 30}, {340, 90}), "1 250", 56, true, {255, 220, 90, 255});
    AddText(Add(header, "title", {200, 30}, {480, 90}), "Уровень 7", 48, false, {255, 255, 255, 255});
    const Sprite icon = engine.LoadSprite("icon", PictureBytes(64, 64, false));
    for (int i = 0; i < 4; ++i) Add(header, "icon", {20.0f + i * 45, 50}, {40, 40})->AddComponent<Image>(icon);

    Add(screen, "picture", {40, 170}, {1000, 640})
        ->AddComponent<Image>(engine.LoadSprite("pic", PictureBytes(1024, 656, true), 1024));

    Node* board = Add(screen, "board", {40, 830}, {1000, 700});
    board->AddComponent<Image>(Sprite::Rounded("board", 20), Color{60, 66, 90, 255});
    for (int i = 0; i < 140; ++i) {
        Node* cell = Add(board, "crosswordCells[" + std::to_string(i) + "]", {4.0f + (i % 14) * 71, 4.0f + (i / 14) * 69}, {66, 64});
        cell->AddComponent<Image>(Sprite::Rounded("cell", 10), Color{245, 240, 230, 255});
        if (i < 100) AddText(cell, LETTERS[i % 14], 44, true, {40, 40, 40, 255});
    }

    auto* shuffler = screen->AddComponent<LetterShuffler>();
    for (int i = 0; i < 14; ++i) {
        Node* button = Add(screen, "letters[" + std::to_string(i) + "]", {40.0f + (i % 7) * 145, 1560.0f + (i / 7) * 150}, {130, 130});
        button->AddComponent<Image>(Sprite::Rounded("letter", 24), Color{250, 200, 80, 255});
        button->AddComponent<Button>();
        Label* letter = AddText(button, LETTERS[i], 70, true, {30, 30, 30, 255});
        if (changingText) shuffler->labels.push_back(letter);
    }
    for (int i = 0; i < 3; ++i) {
        Node* hint = Add(screen, "hint", {40.0f + i * 340, 1860}, {320, 50});
        hint->AddComponent<Image>(Sprite::Rounded("hint", 25), Color{90, 160, 250, 255});
        hint->AddComponent<Button>();
        AddText(hint, i == 0 ? "Open a letter" : i == 1 ? "Remove letters" : "Solve the word", 30, false, {255, 255, 255, 255});
    }
    Node* footer = Add(screen, "footer", {0, 1910}, {1080, 10});
    footer->AddComponent<Image>(Sprite::Plain("footer"), Color{20, 24, 36, 255});
    for (int i = 0; i < 13; ++i)
        Add(footer, "star", {20.0f + i * 70, 0}, {10, 10})->AddComponent<Image>(icon);
    return screen;
}

void RunScene(benchmark::State& state, bool changingText) {
    SdlBackend backend(Options());
    Engine engine(backend);
    engine.SetTargetFrameRate(0);
    Node* screen = BuildScene(engine, changingText);
    state.counters["nodes"] = CountNodes(*screen);
    engine.Step();  // lays out and fills the caches
    // BENCH_FRAME_SHOT=file.png saves what the benchmark draws, to look at it.
    if (const char* shot = std::getenv("BENCH_FRAME_SHOT")) backend.SaveScreenshot(shot);
    for (auto _ : state) engine.Step();
}

void BM_SceneOf300Nodes(benchmark::State& state) { RunScene(state, false); }
void BM_SceneOf300NodesWithChangingText(benchmark::State& state) { RunScene(state, true); }

struct Screen {
    TextureHandle picture = 0, icon = 0;
};

// 300 drawing calls: 1 picture, 140 cells and 100 of their letters, 14 buttons
// with 14 letters, 20 icons, 10 text lines and a clip around the board.
void DrawScreen(Backend& b, const Screen& s, int frame, bool changingText) {
    const auto& letters = LETTERS;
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

void BM_Backend300Calls(benchmark::State& state) { RunFrames(state, false); }
void BM_Backend300CallsWithChangingText(benchmark::State& state) { RunFrames(state, true); }

// The backend is made before the world's engine, which draws on it, and goes after it.
struct SdlHolder {
    SdlBackend backend;
    SdlHolder(int width, int height) : backend(Options(width, height)) {}
};
struct FrameWorld : SdlHolder, PuzzleWorld {
    FrameWorld(int width, int height) : SdlHolder(width, height), PuzzleWorld(backend) {}
};

// Steps until `seconds` of the engine's clock have passed: the fade-in and the
// board's opening animations are over.
void Settle(Engine& engine, double seconds) {
    const double until = engine.Time().unscaledTime + seconds;
    for (int i = 0; i < 100000 && engine.Time().unscaledTime < until; ++i)
        engine.Step();
}

// `celebrating`: a finished level's stars shown over the board, spread as the
// burst spreads them (the burst moves them each frame: a few multiplications a
// star; what costs is drawing them). A window of width x height pixels: the
// canvas takes its shape.
void RunPuzzleFrame(benchmark::State& state, bool wordSelected, bool celebrating = false, int width = 1080,
                    int height = 1920) {
    FrameWorld w(width, height);
    w.engine->SetTargetFrameRate(0);
    if (!w.OpenLevel()) {
        state.SkipWithError("no six-word level in the shipped sets (build the levels target)");
        return;
    }
    // The house adverts as start-up makes them, on the main screen before Play:
    // the banner is loaded and shows over the puzzle screen.
    w.hub.adEngine = MakeHouseAdEngine(w.hub, *w.engine);
    w.engine->LoadSceneNow("MAIN");
    Settle(*w.engine, 2.5);
    w.engine->LoadSceneNow("GAME");
    Settle(*w.engine, 1.5);   // the fade-in
    const NodeLookup banner = FindNode(*w.engine, "HouseBanner");
    state.counters["banner"] = banner.node && banner.node->ActiveInHierarchy();
    if (wordSelected) {
        NodeLookup button = FindNode(*w.engine, "randomWordButton");
        if (!button.node) {
            state.SkipWithError("the puzzle screen has no randomWordButton");
            return;
        }
        SeedSharedRandom(1);   // the same word every run
        w.engine->Pointer().TapNode(*button.node);
        Settle(*w.engine, 1.0);
        if (!FindNode(*w.engine, "letters[13]").node) {
            state.SkipWithError("no letter buttons after selecting a word");
            return;
        }
    }
    if (celebrating) {
        NodeLookup burst = FindNode(*w.engine, "celebration");
        if (!burst.node) {
            state.SkipWithError("the puzzle screen has no celebration");
            return;
        }
        burst.node->SetActive(true);
        const size_t n = burst.node->ChildCount();
        for (size_t i = 0; i < n; ++i) {
            const double angle = 6.2831853 * static_cast<double>(i) / static_cast<double>(n);
            burst.node->Child(i)->transform.anchoredPosition = {static_cast<float>(std::cos(angle) * 300),
                                                                static_cast<float>(std::sin(angle) * 300)};
        }
    }
    state.counters["nodes"] = CountNodes(w.engine->Root());
    state.counters["cells"] = CountNodesNamed(w.engine->Root(), "crosswordCells[");
    if (const char* shot = std::getenv("BENCH_FRAME_SHOT")) {
        w.engine->Step();   // draws the frame that is measured
        w.backend.SaveScreenshot(std::string(shot) + (celebrating ? ".celebration" : wordSelected ? ".word" : ".game") + "." +
                                 std::to_string(width) + "x" + std::to_string(height) + ".png");
    }
    w.engine->SetTargetFrameRate(0);   // the screen asks for 30 a second; the frame is measured without the wait
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) w.engine->Step();
    CALLGRIND_STOP_INSTRUMENTATION;
}

void BM_PuzzleScreen(benchmark::State& state) { RunPuzzleFrame(state, false); }
void BM_PuzzleScreenWordSelected(benchmark::State& state) { RunPuzzleFrame(state, true); }
void BM_PuzzleScreenCelebration(benchmark::State& state) { RunPuzzleFrame(state, false, true); }
// A tablet on its side: the picture beside the board.
void BM_PuzzleScreenWordSelected2048x1536(benchmark::State& state) { RunPuzzleFrame(state, true, false, 2048, 1536); }
void BM_PuzzleScreenCelebration2048x1536(benchmark::State& state) { RunPuzzleFrame(state, false, true, 2048, 1536); }

}  // namespace

BENCHMARK(BM_PuzzleScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PuzzleScreenWordSelected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PuzzleScreenCelebration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PuzzleScreenWordSelected2048x1536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PuzzleScreenCelebration2048x1536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneOf300Nodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneOf300NodesWithChangingText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backend300Calls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backend300CallsWithChangingText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
