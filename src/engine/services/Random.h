#pragma once
// Random integers for the game's choices (pool letters and their order, the
// random word, the layout generator's directions). `IRandom` is what the game
// asks for; `Random` is the real generator (a Mersenne twister with its own
// unbiased ranging, so a seed gives the same numbers on every platform);
// `ScriptedRandom` hands out values a test has queued. One generator is shared
// by the whole game (`SharedRandom`); places that want a generator of their own
// get a fresh one from `NewRandom`, seeded from the clock - or, after
// `SeedSharedRandom` (the --seed flag), from the shared generator, so a seeded
// run repeats exactly.

#include <cstdint>
#include <deque>
#include <memory>
#include <random>

class IRandom {
public:
    virtual ~IRandom() = default;
    // An integer with min <= value < maxExclusive; min itself when maxExclusive <= min.
    virtual int Range(int min, int maxExclusive) = 0;
};

class Random : public IRandom {
public:
    explicit Random(uint64_t seed);
    int Range(int min, int maxExclusive) override;
    void Seed(uint64_t seed);

private:
    std::mt19937_64 engine_;
};

// Test generator: Range returns the queued values in order (each must lie in
// the range asked for, else std::logic_error names it); with the queue empty,
// or for an empty range, it returns min without taking a value.
class ScriptedRandom : public IRandom {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> values) : values_(values) {}
    void Push(int value) { values_.push_back(value); }
    int Range(int min, int maxExclusive) override;
    size_t Remaining() const { return values_.size(); }

private:
    std::deque<int> values_;
};

// The one shared generator: clock-seeded until SeedSharedRandom or
// SetSharedRandom replaces it.
IRandom& SharedRandom();
void SeedSharedRandom(uint64_t seed);
// Tests: puts another generator in the shared slot (nullptr: a fresh clock-seeded one).
void SetSharedRandom(std::unique_ptr<IRandom> random);

// A fresh generator of its own; see above for its seed.
std::unique_ptr<IRandom> NewRandom();
