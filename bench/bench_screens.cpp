// The screens a player waits for, built on the headless backend from the
// shipped level sets of a bench build (CROSSWORD_BENCH_ASSETS, default
// build/bench/assets): the puzzle scene's start on a level of six words (build,
// Start and the first frame), one UpdateGrid of that board, and the levels
// screen with 18 rows (15 shipped sets and 3 downloaded).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Game.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/AssetArchive.h"
#include "engine/services/MemoryPreferences.h"
#include "rules/GameEngine.h"
#include "screens/GameController.h"
#include "screens/LevelsController.h"
#include "screens/game/GameScene.h"
#include "screens/levels/LevelsScene.h"

namespace {

namespace fs = std::filesystem;

struct World {
    fs::path assets;
    fs::path data = fs::temp_directory_path() / ("bench_screens-" + std::to_string(getpid()));
    MemoryPreferences preferences;
    FixedClock clock{LocalDateTime{2026, 12, 23, 10, 0, 0}};
    HeadlessBackend backend;
    std::unique_ptr<Engine> engine;
    int set = -1, level = -1;

    World() {
        const char* given = std::getenv("CROSSWORD_BENCH_ASSETS");
        assets = given ? fs::path(given) : fs::path(CROSSWORD_SOURCE_DIR "/build/bench/assets");
        fs::create_directories(data);
        for (int downloaded : {15, 16, 17})
            std::ofstream(data / ("levels" + std::to_string(downloaded))) << "set";
        Log::SetQuiet(true);
        Game::ResetForTests();
        Game::platform = GamePlatform{};
        Game::platform.preferences = &preferences;
        Game::platform.clock = &clock;
        Game::platform.streamingAssetsPath = assets.string();
        Game::platform.persistentDataPath = data.string();
        Game::hooks = GameHooks{};
        InstallGameRules();
        Game::lang = "en";
        Game::USER_DATA_FILE_NAME = "/userData_en.dict";
        Game::data = std::make_shared<GameData>();
        Game::userData = std::make_shared<UserData>();
        Game::userData->money = 500;
        Game::userData->complectsData.emplace();
        Game::userData->remoteContent.emplace();
        for (int downloaded : {15, 16, 17})
            Game::userData->remoteContent->Add(downloaded);
        FindSixWordLevel();
        engine = std::make_unique<Engine>(backend);
        engine->RegisterScene("GAME", [](Engine& e) { BuildGameScene(e); });
        engine->RegisterScene("LEVELS", [](Engine& e) { BuildLevelsScene(e); });
        engine->RegisterScene("MAIN", [](Engine& e) { e.CreateNode("MainScreen"); });
    }
    ~World() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    void FindSixWordLevel() {
        for (int s = 0; s < 15 && set < 0; ++s) {
            try {
                AssetArchive archive(assets / LevelArchiveFileName(s));
                for (int l = 0; l < LEVELS_PER_SET; ++l) {
                    const Grid grid = ReadGridAsset(archive.LoadText(LevelAssetName(s, l, "en")), "bench");
                    if (grid.level && grid.level->words.size() == 6) {
                        set = s;
                        level = l;
                        break;
                    }
                }
            } catch (const std::exception&) {
            }
        }
    }

    bool OpenLevel() {
        return set >= 0 && Game::InitComplect(set) && Game::InitLevel(set, level);
    }
};

// Nodes of the tree whose name starts with `prefix`.
int CountNodes(const Node& node, std::string_view prefix) {
    int n = node.Name().rfind(prefix, 0) == 0 ? 1 : 0;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        n += CountNodes(*node.Child(i), prefix);
    return n;
}

World& TheWorld() {
    static World world;
    return world;
}

void BM_PuzzleSceneStart(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.OpenLevel()) {
        state.SkipWithError("no six-word level in the shipped sets (build the levels target)");
        return;
    }
    for (auto _ : state) {
        w.engine->LoadSceneNow("GAME");
        w.engine->Step();
    }
    state.counters["cells"] = CountNodes(w.engine->Root(), "crosswordCells[");
}
BENCHMARK(BM_PuzzleSceneStart)->Unit(benchmark::kMillisecond);

void BM_UpdateGrid(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.OpenLevel()) {
        state.SkipWithError("no six-word level in the shipped sets (build the levels target)");
        return;
    }
    w.engine->LoadSceneNow("GAME");
    w.engine->Step();
    Node* screen = w.engine->Root().FindChild("GameScreen");
    GameController* game = screen ? screen->GetComponent<GameController>() : nullptr;
    if (!game) {
        state.SkipWithError("the puzzle scene has no GameScreen controller");
        return;
    }
    for (auto _ : state)
        game->UpdateGrid();
}
BENCHMARK(BM_UpdateGrid)->Unit(benchmark::kMicrosecond);

void BM_LevelsScreenBuild(benchmark::State& state) {
    World& w = TheWorld();
    w.OpenLevel();
    for (auto _ : state) {
        w.engine->LoadSceneNow("LEVELS");
        w.engine->Step();
    }
    state.counters["rows"] = CountNodes(w.engine->Root(), "complectRows[");
}
BENCHMARK(BM_LevelsScreenBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
