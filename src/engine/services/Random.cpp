/*
 * Draws integers from a seeded engine or a queue, and keeps one generator for the whole process in
 * a function-local static slot. The slot owns that generator and also holds a raw pointer to it,
 * set only when SeedSharedRandom made it. NewRandom tests that pointer to choose between a seed
 * drawn from the shared sequence and one from the clock.
 */
#include "engine/services/Random.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

uint64_t ClockSeed() {
    static uint64_t counter = 0;  // two generators made in the same tick still differ
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The counter is raised before the multiplication, so even the first call mixes in a nonzero
    // value.
    return static_cast<uint64_t>(now) ^ (0x9e3779b97f4a7c15ull * ++counter);
}

struct SharedSlot {
    std::unique_ptr<IRandom> random;
    Random* seeded = nullptr;  // the shared generator when it came from SeedSharedRandom
};

SharedSlot& Slot() {
    static SharedSlot slot;
    return slot;
}

}  // namespace

Random::Random(uint64_t seed) : engine_(seed) {}

void Random::Seed(uint64_t seed) {
    engine_.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // Widening first keeps the subtraction from overflowing: the full int range gives 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling: draws from the incomplete last block are thrown away,
    // so every value of the span is equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    // For a span of 10, 2^64 leaves a remainder of 6, so the six highest draws are repeated. A
    // span that divides 2^64 rejects nothing.
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw > limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

int ScriptedRandom::Range(int min, int maxExclusive) {
    if (values_.empty() || maxExclusive <= min)
        return min;
    int value = values_.front();
    values_.pop_front();
    // The value has already left the queue, so a rejected one is not offered again.
    if (value < min || value >= maxExclusive)
        throw std::logic_error("scripted random value " + std::to_string(value) + " is outside [" +
                               std::to_string(min) + ", " + std::to_string(maxExclusive) + ")");
    return value;
}

IRandom& SharedRandom() {
    SharedSlot& slot = Slot();
    if (!slot.random)
        slot.random = std::make_unique<Random>(ClockSeed());
    return *slot.random;
}

void SeedSharedRandom(uint64_t seed) {
    auto random = std::make_unique<Random>(seed);
    // The raw pointer is taken before the move below empties the local one.
    Slot().seeded = random.get();
    Slot().random = std::move(random);
}

void SetSharedRandom(std::unique_ptr<IRandom> random) {
    // Cleared so that NewRandom cannot draw through a pointer to the generator being replaced.
    Slot().seeded = nullptr;
    Slot().random = std::move(random);
}

std::unique_ptr<IRandom> NewRandom() {
    SharedSlot& slot = Slot();
    if (slot.seeded) {
        // Separate statements fix the order of the two draws, which a repeatable run depends on.
        uint64_t high = static_cast<uint32_t>(slot.seeded->Range(0, INT32_MAX));
        uint64_t low = static_cast<uint32_t>(slot.seeded->Range(0, INT32_MAX));
        return std::make_unique<Random>((high << 32) | low);
    }
    return std::make_unique<Random>(ClockSeed());
}
