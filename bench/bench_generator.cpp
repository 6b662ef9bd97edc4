// Layouts per second and success rate of the layout generator on the fixed
// word lists of bench/generator_word_lists.txt (4 to 7 common words of 3 to 9
// letters). bench/run_generator_bench.sh runs the npm package
// crossword-layout-generator on the same lists beside it.
//
// A success is a 10 × 14 grid holding every word of the list.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WordLists.h"
#include "crossword/Crossword.h"
#include "engine/Log.h"

namespace {

const std::vector<std::vector<std::string>>& WordLists() {
    static const std::vector<std::vector<std::string>> lists = ReadWordLists("generator_word_lists.txt");
    return lists;
}

// One layout per iteration, cycling through the lists. `tries` is the
// maxTries of GetGridWithMaximizedIntersections.
void RunLayouts(benchmark::State& state, int tries, bool stopOversized) {
    Log::SetQuiet(true);
    const auto& lists = WordLists();
    if (lists.empty()) {
        state.SkipWithError("no word lists");
        return;
    }
    Random shared(1), order(2);
    size_t next = 0;
    int64_t successes = 0;
    for (auto _ : state) {
        Crossword generator(lists[next], shared, order);
        generator.stopOversizedTries = stopOversized;
        std::optional<Grid> grid = generator.GetGridWithMaximizedIntersections(tries);
        successes += grid.has_value();
        benchmark::DoNotOptimize(grid);
        next = (next + 1) % lists.size();
    }
    state.counters["layouts_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
    state.counters["success_rate"] = static_cast<double>(successes) / static_cast<double>(state.iterations());
}

// One try per layout, exactly as the game's generator: comparable with one
// call of the npm package.
void BM_OneTry(benchmark::State& state) { RunLayouts(state, 1, false); }
// One try, abandoned as soon as it outgrows 10 × 14.
void BM_OneTryStopOversized(benchmark::State& state) { RunLayouts(state, 1, true); }
// The level tool's setting: up to 200 tries until a layout fits.
void BM_ToolSetting(benchmark::State& state) { RunLayouts(state, 200, true); }

}  // namespace

BENCHMARK(BM_OneTry);
BENCHMARK(BM_OneTryStopOversized);
BENCHMARK(BM_ToolSetting);
BENCHMARK_MAIN();
