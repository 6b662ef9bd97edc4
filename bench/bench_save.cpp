// Writing and reading progress records of 18, 50, 200 and 800 sets (12 levels
// of 6 words each), and the class library doing the
// same through the Mono peer in the same run, so each ratio compares timings
// taken side by side on the same machine at the same moment.

#include "ProgressRecord.h"
#include "core/SaveFile.h"
#include "core/SaveFileReaders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

UserData BigRecord(int sets) {
    UserData user = ProgressRecord(sets, false);
    user.money = 150;
    return user;
}

const UserData& Record(int sets) {
    static std::map<int, UserData> records;
    auto it = records.find(sets);
    if (it == records.end())
        it = records.emplace(sets, BigRecord(sets)).first;
    return it->second;
}

const std::string& Bytes(int sets) {
    static std::map<int, std::string> files;
    auto it = files.find(sets);
    if (it == files.end())
        it = files.emplace(sets, SaveFile::Encode(Record(sets))).first;
    return it->second;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int sets : {18, 50, 200, 800})
        b->Arg(sets);
}

// Writing as the game saves: into the buffer kept from the last save.
void BM_SaveWrite(benchmark::State& state) {
    const UserData& user = Record(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string_view out = SaveFile::EncodeReusingBuffer(user);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveWrite)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_SaveRead(benchmark::State& state) {
    const std::string& bytes = Bytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::optional<UserData> user = SaveFile::Decode(bytes);
        benchmark::DoNotOptimize(user);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveRead)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The general graph reader, which reads files laid out otherwise.
void BM_SaveReadThroughGraph(benchmark::State& state) {
    const std::string& bytes = Bytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::optional<UserData> user = SaveFileReaders::ReadThroughGraph(bytes);
        benchmark::DoNotOptimize(user);
    }
}
BENCHMARK(BM_SaveReadThroughGraph)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The peer on the same graph (it builds it with the same operations): its
// fastest of several rounds of writing and reading, and ours timed the same
// way right after; skipped when Mono or the peer is missing.
void BM_ClassLibraryPeer(benchmark::State& state) {
    std::filesystem::path peer = std::filesystem::path(CROSSWORD_PEER_DIR) / "CrosswordGame.exe";
    if (!std::filesystem::exists(peer)) {
        state.SkipWithError("the Mono peer is not built (build core_tests in a dev tree)");
        return;
    }
    int sets = static_cast<int>(state.range(0));
    int rounds = sets >= 800 ? 1 : 5;  // the library takes minutes at 800 sets
    double writeMs = 0, readMs = 0;
    for (auto _ : state) {
        std::string command = "mono " + peer.string() + " bench " + std::to_string(sets) + " " +
                              std::to_string(kLevels) + " " + std::to_string(kWords) + " " + std::to_string(rounds);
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
    // The fastest of at least 20 rounds and a quarter of a second of them.
    // The peer's rounds keep its core busy for a tenth of a second and more;
    // ours come right after this process slept on the pipe, and 20 rounds of
    // a fifth of a millisecond ended before the core had woken up to speed
    // (the fastest of them swung between 0.18 and 0.30 ms from run to run).
    // What a round makes is freed after its clock stops, as the peer's timing
    // leaves its graph to the collector.
    auto fastest = [](auto&& f) {
        double best = 1e300;
        auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < 20 || (std::chrono::steady_clock::now() - began < std::chrono::milliseconds(250) && i < 20000); ++i) {
            auto start = std::chrono::steady_clock::now();
            auto made = f();
            best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            benchmark::DoNotOptimize(made);
        }
        return best;
    };
    const UserData& user = Record(sets);
    const std::string& bytes = Bytes(sets);
    double oursWrite = fastest([&] { return SaveFile::EncodeReusingBuffer(user).data(); });
    double oursRead = fastest([&] { return SaveFile::Decode(bytes); });
    state.counters["library_write_ms"] = writeMs;
    state.counters["library_read_ms"] = readMs;
    state.counters["write_ms"] = oursWrite;
    state.counters["read_ms"] = oursRead;
    state.counters["write_speedup"] = writeMs / oursWrite;
    state.counters["read_speedup"] = readMs / oursRead;
}
BENCHMARK(BM_ClassLibraryPeer)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
