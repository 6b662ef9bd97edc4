#pragma once
// Small helpers of the layout generator.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/services/Random.h"

struct CrosswordUtils {
    // A new list of the same elements in random order: each element gets a key in
    // [0, 100) from `random`, and the list is sorted by key with a stable sort, so
    // elements with equal keys keep their order.
    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& list, IRandom& random) {
        std::vector<std::pair<int, size_t>> keys;
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            keys.emplace_back(random.Range(0, 100), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(list.size());
        for (const auto& key : keys)
            out.push_back(list[key.second]);
        return out;
    }
};
