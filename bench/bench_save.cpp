// Writing and reading a large progress record (200 sets x 12 levels x 6
// words), and the class library doing the same through the Mono peer, run
// once in the same process so the ratio is reported beside our timings.

#include "ProgressRecord.h"
#include "core/SaveFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr int kSets = 200;

UserData BigRecord() {
    UserData user = ProgressRecord(kSets, false);
    user.money = 150;
    return user;
}

const UserData& Record() {
    static const UserData record = BigRecord();
    return record;
}

void BM_SaveWrite(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = SaveFile::Encode(Record());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);

void BM_SaveRead(benchmark::State& state) {
    std::string bytes = SaveFile::Encode(Record());
    for (auto _ : state) {
        std::optional<UserData> user = SaveFile::Decode(bytes);
        benchmark::DoNotOptimize(user);
    }
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMillisecond);

// Runs the peer on the same graph (it builds it with the same operations) and
// reports its times and how many times faster ours are (fastest of several
// rounds on both sides); skipped when Mono or the peer is missing.
void BM_ClassLibraryPeer(benchmark::State& state) {
    std::filesystem::path peer = std::filesystem::path(CROSSWORD_PEER_DIR) / "CrosswordGame.exe";
    if (!std::filesystem::exists(peer)) {
        state.SkipWithError("the Mono peer is not built (build core_tests in a dev tree)");
        return;
    }
    double writeMs = 0, readMs = 0;
    for (auto _ : state) {
        std::string command = "mono " + peer.string() + " bench " + std::to_string(kSets) + " " +
                              std::to_string(kLevels) + " " + std::to_string(kWords) + " 5";
        FILE* pipe = popen(command.c_str(), "r");
        char buf[256] = {};
        size_t n = fread(buf, 1, sizeof buf - 1, pipe);
        pclose(pipe);
        std::string out(buf, n);
        auto number = [&](const std::string& key) {
            size_t at = out.find("\"" + key + "\":");
            return at == std::string::npos ? 0.0 : std::stod(out.substr(at + key.size() + 3));
        };
        writeMs = number("writeMs");
        readMs = number("readMs");
    }
    // Ours on the same graph, timed the same way: the fastest of a few rounds.
    auto fastest = [](auto&& f) {
        double best = 1e300;
        for (int i = 0; i < 20; ++i) {
            auto start = std::chrono::steady_clock::now();
            f();
            best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    };
    std::string bytes = SaveFile::Encode(Record());
    double oursWrite = fastest([&] { benchmark::DoNotOptimize(SaveFile::Encode(Record())); });
    double oursRead = fastest([&] { benchmark::DoNotOptimize(SaveFile::Decode(bytes)); });
    state.counters["library_write_ms"] = writeMs;
    state.counters["library_read_ms"] = readMs;
    state.counters["write_speedup"] = writeMs / oursWrite;
    state.counters["read_speedup"] = readMs / oursRead;
}
BENCHMARK(BM_ClassLibraryPeer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
