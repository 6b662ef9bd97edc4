// The heap reading a save file takes at its peak, beside the file's size, for
// progress records of 18, 50, 200 and 800 sets. A program of its own: counting
// every allocation would slow the timings of bench_save.

#include "ProgressRecord.h"
#include "core/SaveFile.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

// Heap in use and its peak, counted by the allocation functions below.
namespace {
std::atomic<int64_t> gHeap{0};
std::atomic<int64_t> gPeak{0};

void* Allocate(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    int64_t now = gHeap.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed) +
                  static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = gPeak.load(std::memory_order_relaxed);
    while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}
void Release(void* p) {
    if (!p)
        return;
    gHeap.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {

// The heap one read takes at its peak, beside the file's size: in all, and
// without the record it returns (what reading needs on the way).
void BM_SaveReadMemory(benchmark::State& state) {
    const std::string bytes = SaveFile::Encode(ProgressRecord(static_cast<int>(state.range(0)), false));
    int64_t peak = 0, kept = 0;
    for (auto _ : state) {
        int64_t before = gHeap.load();
        gPeak.store(before);
        {
            std::optional<UserData> user = SaveFile::Decode(bytes);
            kept = gHeap.load() - before;
            peak = gPeak.load() - before;
            benchmark::DoNotOptimize(user);
        }
    }
    auto size = static_cast<double>(bytes.size());
    state.counters["file_bytes"] = size;
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["record_bytes"] = static_cast<double>(kept);
    state.counters["peak_per_file_byte"] = static_cast<double>(peak) / size;
    state.counters["working_per_file_byte"] = static_cast<double>(peak - kept) / size;
}
BENCHMARK(BM_SaveReadMemory)->Arg(18)->Arg(50)->Arg(200)->Arg(800)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
