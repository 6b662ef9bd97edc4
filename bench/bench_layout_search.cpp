// The complete layout search against the random generator at the level tool's
// setting, on the difficult lists of bench/layout_search_lists.txt (long words,
// few shared letters, Cyrillic, lists with no layout), and against a brute
// force on the lists of up to three words.
//
// Before the timings it prints one line per list: what the search found (or
// why there is none), its partial layouts and time, whether the random tries
// found a layout, and for the small lists whether the brute force agrees.
//
// The brute force knows nothing of the search: it puts every word at every
// place and direction inside the 10 × 14 grid, then keeps a filling whose
// letter runs of two or more are exactly the words (that is what the
// generator's placement rules come to) and whose words all hang together.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "WordLists.h"
#include "crossword/Crossword.h"
#include "crossword/LayoutSearch.h"
#include "crossword/Letters.h"
#include "engine/Log.h"

namespace {

const std::vector<std::vector<std::string>>& Lists() {
    static const std::vector<std::vector<std::string>> lists = ReadWordLists("layout_search_lists.txt");
    return lists;
}

int Width(const Grid& grid) {
    int left = 99, right = -1;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColumnCount(); ++c)
            if (grid.CellAt(r, c))
                left = std::min(left, c), right = std::max(right, c);
    return right - left + 1;
}

// The level tool's random setting: 8 runs of up to 200 tries each. 0 when
// none finds a layout, else the narrowest width found.
int RandomWidth(const std::vector<std::string>& words, uint64_t seed) {
    Random shared(seed), order(seed + 1);
    Crossword generator(words, shared, order);
    generator.stopOversizedTries = true;
    int best = 0;
    for (int run = 0; run < 8; ++run)
        if (std::optional<Grid> grid = generator.GetGridWithMaximizedIntersections(200))
            best = best ? std::min(best, Width(*grid)) : Width(*grid);
    return best;
}

bool RandomFinds(const std::vector<std::string>& words, uint64_t seed) { return RandomWidth(words, seed) > 0; }

const char* Outcome(const LayoutSearchResult& result) {
    return result.outcome == LayoutSearchOutcome::Found      ? "found"
           : result.outcome == LayoutSearchOutcome::NoLayout ? "none"
                                                             : "gave up";
}

// ---- the brute force ----

struct Spot {
    int row, col;
    bool across;
};

bool BruteForceFinds(const std::vector<std::string>& wordsIn, int COLS) {
    constexpr int ROWS = Grid::LEVEL_ROWS;
    std::vector<std::vector<std::string>> words;
    for (const std::string& w : wordsIn)
        words.push_back(SplitLetters(w));
    std::vector<std::string> cell(ROWS * COLS);
    std::vector<int> uses(ROWS * COLS, 0);
    std::vector<Spot> spots(words.size());

    // Every run of two or more letters across and down is one of the words at
    // its spot, and the words cross into one group.
    auto valid = [&]() {
        std::vector<std::vector<int>> runsAcross(ROWS), runsDown(COLS);
        auto isWordAt = [&](int r, int c, int length, bool across) {
            for (size_t w = 0; w < words.size(); ++w)
                if (spots[w].row == r && spots[w].col == c && spots[w].across == across &&
                    static_cast<int>(words[w].size()) == length)
                    return true;
            return false;
        };
        for (int across = 0; across < 2; ++across)
            for (int line = 0; line < (across ? ROWS : COLS); ++line)
                for (int k = 0; k < (across ? COLS : ROWS);) {
                    auto at = [&](int i) { return across ? line * COLS + i : i * COLS + line; };
                    if (cell[at(k)].empty()) {
                        ++k;
                        continue;
                    }
                    int end = k;
                    while (end < (across ? COLS : ROWS) && !cell[at(end)].empty())
                        ++end;
                    if (end - k >= 2 && !isWordAt(across ? line : k, across ? k : line, end - k, across))
                        return false;
                    k = end;
                }
        // Each word's own run must be exactly the word (a single-letter cross is fine).
        for (size_t w = 0; w < words.size(); ++w) {
            const Spot& s = spots[w];
            const int n = static_cast<int>(words[w].size());
            const int br = s.row - (s.across ? 0 : 1), bc = s.col - (s.across ? 1 : 0);
            const int ar = s.row + (s.across ? 0 : n), ac = s.col + (s.across ? n : 0);
            if (br >= 0 && bc >= 0 && !cell[br * COLS + bc].empty())
                return false;
            if (ar < ROWS && ac < COLS && !cell[ar * COLS + ac].empty())
                return false;
        }
        // Words cross into one group.
        std::vector<bool> reached(words.size(), false);
        std::vector<size_t> queue{0};
        reached[0] = true;
        auto cellsOf = [&](size_t w) {
            std::vector<int> out;
            for (int k = 0; k < static_cast<int>(words[w].size()); ++k)
                out.push_back((spots[w].row + (spots[w].across ? 0 : k)) * COLS + spots[w].col + (spots[w].across ? k : 0));
            return out;
        };
        for (size_t q = 0; q < queue.size(); ++q)
            for (size_t w = 0; w < words.size(); ++w) {
                if (reached[w])
                    continue;
                for (int a : cellsOf(queue[q]))
                    for (int b : cellsOf(w))
                        if (a == b && !reached[w]) {
                            reached[w] = true;
                            queue.push_back(w);
                        }
            }
        return queue.size() == words.size();
    };

    std::function<bool(size_t)> place = [&](size_t w) -> bool {
        if (w == words.size())
            return valid();
        const int n = static_cast<int>(words[w].size());
        for (int across = 0; across < 2; ++across)
            for (int r = 0; r + (across ? 0 : n - 1) < ROWS; ++r)
                for (int c = 0; c + (across ? n - 1 : 0) < COLS; ++c) {
                    bool fits = true;
                    int k = 0;
                    for (; k < n && fits; ++k) {
                        const int at = (r + (across ? 0 : k)) * COLS + c + (across ? k : 0);
                        fits = cell[at].empty() || cell[at] == words[w][k];
                    }
                    if (!fits)
                        continue;
                    for (k = 0; k < n; ++k) {
                        const int at = (r + (across ? 0 : k)) * COLS + c + (across ? k : 0);
                        cell[at] = words[w][k];
                        ++uses[at];
                    }
                    spots[w] = {r, c, across == 1};
                    const bool found = place(w + 1);
                    for (k = 0; k < n; ++k) {
                        const int at = (r + (across ? 0 : k)) * COLS + c + (across ? k : 0);
                        if (--uses[at] == 0)
                            cell[at].clear();
                    }
                    if (found)
                        return true;
                }
        return false;
    };
    return words.size() >= 2 && place(0);
}

// One line per list: the search in 10 × 14 and in 10 × 10, the random tries,
// and on lists of up to three words the brute force in both boxes.
void PrintTable() {
    Log::SetQuiet(true);
    int found = 0, none = 0, gaveUp = 0, narrowFound = 0, randomFound = 0, randomNarrow = 0, disagree = 0,
        compared = 0;
    double totalMs = 0, slowestMs = 0;
    std::printf("%-44s %-8s %8s %8s | %-8s %8s | %-6s | %s\n", "list", "10x14", "steps", "ms", "10x10", "ms",
                "random", "brute force 10x14 / 10x10");
    for (const std::vector<std::string>& list : Lists()) {
        std::string text;
        for (const std::string& word : list)
            text += (text.empty() ? "" : " ") + word;
        if (SplitLetters(text).size() > 44)
            text = [&] {
                std::string cut;
                const std::vector<std::string> letters = SplitLetters(text);
                for (size_t i = 0; i < 41; ++i)
                    cut += letters[i];
                return cut + "...";
            }();
        auto timed = [&](int32_t cols, double& ms) {
            LayoutSearchOptions options;
            options.maxCols = cols;
            const auto start = std::chrono::steady_clock::now();
            LayoutSearchResult result = SearchLayout(list, options);
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            return result;
        };
        double ms = 0, narrowMs = 0;
        const LayoutSearchResult result = timed(14, ms);
        const LayoutSearchResult narrow = timed(10, narrowMs);
        totalMs += ms + narrowMs;
        slowestMs = std::max({slowestMs, ms, narrowMs});
        const int randomWidth = RandomWidth(list, 7);
        randomFound += randomWidth > 0;
        randomNarrow += randomWidth > 0 && randomWidth <= 10;
        found += result.outcome == LayoutSearchOutcome::Found;
        none += result.outcome == LayoutSearchOutcome::NoLayout;
        gaveUp += result.outcome == LayoutSearchOutcome::GaveUp;
        narrowFound += narrow.outcome == LayoutSearchOutcome::Found;
        std::string brute = "-";
        if (list.size() <= 3) {
            brute.clear();
            for (const LayoutSearchResult* r : {&result, &narrow}) {
                const bool exists = BruteForceFinds(list, r == &result ? 14 : 10);
                ++compared;
                const bool agrees = r->outcome != LayoutSearchOutcome::GaveUp &&
                                    exists == (r->outcome == LayoutSearchOutcome::Found);
                disagree += !agrees;
                brute += std::string(brute.empty() ? "" : " / ") + (exists ? "layout" : "none") +
                         (agrees ? "" : " DISAGREES");
            }
        }
        const std::string random = randomWidth ? std::to_string(randomWidth) + " cols" : "none";
        const int pad = 44 - static_cast<int>(SplitLetters(text).size());
        std::printf("%s%*s %-8s %8lld %8.2f | %-8s %8.2f | %-6s | %s\n", text.c_str(), pad, "", Outcome(result),
                    static_cast<long long>(result.steps), ms, Outcome(narrow), narrowMs, random.c_str(), brute.c_str());
    }
    std::printf("\n%zu lists. Search in 10x14: found %d, none %d, gave up %d; in 10x10: found %d. "
                "Random tries (8 x 200): a layout for %d, one at most 10 columns wide for %d. "
                "Brute force: %d comparisons, %d disagreements. Search time: %.1f ms for all, slowest %.1f ms.\n\n",
                Lists().size(), found, none, gaveUp, narrowFound, randomFound, randomNarrow, compared, disagree,
                totalMs, slowestMs);
}

// One search per iteration, cycling through the lists.
void BM_SearchDifficultLists(benchmark::State& state) {
    Log::SetQuiet(true);
    size_t i = 0;
    int64_t found = 0, runs = 0;
    for (auto _ : state) {
        const LayoutSearchResult result = SearchLayout(Lists()[i++ % Lists().size()]);
        found += result.outcome == LayoutSearchOutcome::Found;
        ++runs;
        benchmark::DoNotOptimize(result.steps);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(runs);
}
BENCHMARK(BM_SearchDifficultLists)->Unit(benchmark::kMillisecond);

// The random tries at the tool's setting on the same lists.
void BM_RandomDifficultLists(benchmark::State& state) {
    Log::SetQuiet(true);
    size_t i = 0;
    int64_t found = 0, runs = 0;
    for (auto _ : state) {
        found += RandomFinds(Lists()[i % Lists().size()], i);
        ++i, ++runs;
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(runs);
}
BENCHMARK(BM_RandomDifficultLists)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    PrintTable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
