#pragma once
// Makes a level's grid from its answers in the board's form: runs the
// generator's GetGridWithMaximizedIntersections `layouts` times and keeps the
// layout with the most crossings (the first of equals). Tries that outgrow
// 10 × 14 are abandoned early; that only saves time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crossword/Grid.h"
#include "engine/services/Random.h"

struct LayoutRequest {
    int32_t tries = 100;  // maxTries of each GetGridWithMaximizedIntersections
    int32_t layouts = 1;  // how many layouts to make and compare
};

struct LayoutResult {
    std::optional<Grid> grid;
    std::vector<std::string> badWords;  // the generator's badWords when there is no grid
};

LayoutResult MakeLayout(const std::vector<std::string>& words, const LayoutRequest& request, IRandom& shared,
                        IRandom& order);

// A seed of its own for every grid of a build, so a set gives the same archive
// whether it is built alone or with others.
uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b = 0, uint64_t c = 0);
