// The screens a player waits for, built on the headless backend from the
// shipped level sets of a bench build (CROSSWORD_BENCH_ASSETS, default
// build/bench/assets): the puzzle scene's start on a level of six words (build,
// Start and the first frame), one UpdateGrid of that board, and the levels
// screen with 18 rows (15 shipped sets and 3 downloaded).
#include <benchmark/benchmark.h>

#include "PuzzleWorld.h"
#include "engine/headless/HeadlessBackend.h"
#include "screens/game/GameController.h"
#include "screens/levels/LevelsController.h"

namespace {

// The backend is made before the world's engine, which draws on it, and goes after it.
struct HeadlessHolder {
    HeadlessBackend backend;
};
struct World : HeadlessHolder, PuzzleWorld {
    World() : PuzzleWorld(backend) {}
};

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
    state.counters["cells"] = CountNodesNamed(w.engine->Root(), "crosswordCells[");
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
    state.counters["rows"] = CountNodesNamed(w.engine->Root(), "complectRows[");
}
BENCHMARK(BM_LevelsScreenBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
