// A save of a whole game's progress record: every shipped set (15) and three
// downloaded ones, 12 levels each, every level finished with its six words and
// their letters, as the record stands at the end of the game. Encoding alone,
// and the whole save the game makes (encode, write a temporary file, flush it,
// rename it over the old one).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ProgressRecord.h"
#include "core/SaveFile.h"

namespace {

constexpr int kSets = 18;

UserData FullGame() {
    UserData user = ProgressRecord(kSets, true);
    user.money = 12345;
    user.scores = 2000;
    return user;
}

void BM_FullGameEncode(benchmark::State& state) {
    const UserData user = FullGame();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = SaveFile::Encode(user);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullGameEncode)->Unit(benchmark::kMicrosecond);

void BM_FullGameSave(benchmark::State& state) {
    const UserData user = FullGame();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_full_save-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (auto _ : state)
        SaveFile::Write(folder / "userData_en.dict", user);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullGameSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
