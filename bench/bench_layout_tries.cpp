// The cost of one layout try: the generator's GetGrid(1) on the word lists of
// bench/generator_word_lists.txt, twenty tries a list, with the level tool's
// setting (a try that outgrows 10 × 14 is abandoned). And the generator's own
// time for `crossword-levelpack layout --seed 1 --batch` on those lists: the
// same layouts made in the same order, without reading or writing anything,
// beside the tool's batch run in the same process.
//
//   bench_layout_tries                 the time of one try and of the batch
//                                      (Google Benchmark)
//   bench_layout_tries --count-tries   runs the fixed 4000 tries once, for
//       valgrind --tool=callgrind --toggle-collect='*RunTries*', whose count
//       of instructions divided by 4000 is the figure per try (repeatable,
//       unlike times on a shared machine)
//   bench_layout_tries --count-batch generator|command
//       runs the batch's layouts once, by the generator alone or by the
//       tool's whole batch, for valgrind --tool=callgrind
//       --toggle-collect='*RunBatch*': the two counts' ratio is what the
//       batch adds to the generator, free of the machine's load

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutCommand.h"
#include "LayoutMaker.h"
#include "WordLists.h"
#include "crossword/Crossword.h"
#include "engine/Log.h"

namespace {

constexpr int kTriesPerList = 20;

std::vector<std::vector<std::string>> WordLists() { return ReadWordLists("generator_word_lists.txt"); }

// Only the tries: the generator is made before.
__attribute__((noinline)) int RunTries(Crossword& generator, int tries) {
    int found = 0;
    for (int t = 0; t < tries; ++t)
        found += generator.GetGrid(1).has_value();
    return found;
}

void BM_LayoutTry(benchmark::State& state) {
    Log::SetQuiet(true);
    const auto lists = WordLists();
    Random shared(1), order(2);
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Crossword generator(lists[next], shared, order);
        generator.stopOversizedTries = true;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunTries(generator, kTriesPerList));
        next = (next + 1) % lists.size();
    }
    state.SetItemsProcessed(state.iterations() * kTriesPerList);
}
BENCHMARK(BM_LayoutTry)->Unit(benchmark::kMicrosecond);

// The layouts of `layout --seed 1 --batch` with its default tries and layouts.
__attribute__((noinline)) size_t RunBatchGenerator(const std::vector<std::vector<std::string>>& lists) {
    LayoutRequest request;
    Random shared(MixSeed(1, 1)), order(MixSeed(1, 2));
    size_t found = 0;
    for (const auto& list : lists)
        found += MakeLayout(list, request, shared, order).grid.has_value();
    return found;
}

const CommandArgs& BatchArgs() {
    static const CommandArgs args = {"--seed", "1", "--batch",
                                     std::string(CROSSWORD_SOURCE_DIR) + "/bench/generator_word_lists.txt"};
    return args;
}

// The tool's own batch, every line written to /dev/null as to a file.
__attribute__((noinline)) int RunBatchCommand() {
    std::ofstream out("/dev/null");
    std::ostringstream err;
    return RunLayoutCommand(BatchArgs(), out, err);
}

void BM_BatchGenerator(benchmark::State& state) {
    Log::SetQuiet(true);
    const auto lists = WordLists();
    for (auto _ : state)
        benchmark::DoNotOptimize(RunBatchGenerator(lists));
    state.counters["lists"] = static_cast<double>(lists.size());
}
BENCHMARK(BM_BatchGenerator)->Unit(benchmark::kMillisecond);

// The tool's own batch: `layout --seed 1 --batch` run in this process, from
// reading the lists to writing every line (to /dev/null, as to a file).
void BM_BatchCommand(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunBatchCommand());
}
BENCHMARK(BM_BatchCommand)->Unit(benchmark::kMillisecond);

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The two side by side, one after the other in every round, so that the
// machine's load falls on both alike: the median over the rounds of the
// tool's time over the generator's (CPU time of this thread).
void BM_BatchAgainstGenerator(benchmark::State& state) {
    Log::SetQuiet(true);
    const auto lists = WordLists();
    std::vector<double> generator, command, ratio;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        benchmark::DoNotOptimize(RunBatchGenerator(lists));
        const double middle = ThreadCpuMs();
        benchmark::DoNotOptimize(RunBatchCommand());
        const double end = ThreadCpuMs();
        generator.push_back(middle - start);
        command.push_back(end - middle);
        ratio.push_back((end - middle) / (middle - start));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["generator_ms"] = median(generator);
    state.counters["command_ms"] = median(command);
    state.counters["ratio"] = median(ratio);
}
BENCHMARK(BM_BatchAgainstGenerator)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--count-tries") == 0) {
        Log::SetQuiet(true);
        Random shared(1), order(2);
        int found = 0, tries = 0;
        for (const auto& list : WordLists()) {
            Crossword generator(list, shared, order);
            generator.stopOversizedTries = true;
            found += RunTries(generator, kTriesPerList);
            tries += kTriesPerList;
        }
        std::printf("%d tries, %d layouts\n", tries, found);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--count-batch") == 0) {
        Log::SetQuiet(true);
        if (std::strcmp(argv[2], "generator") == 0) {
            const auto lists = WordLists();
            std::printf("%zu layouts\n", RunBatchGenerator(lists));
        } else {
            std::printf("batch exit %d\n", RunBatchCommand());
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
