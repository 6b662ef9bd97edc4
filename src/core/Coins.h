#pragma once
// Coin arithmetic: a balance changed by an amount stays inside the 32-bit range
// (held at its ends) instead of wrapping round to a huge debt or fortune.

#include <cstdint>
#include <limits>

inline int32_t AddCoins(int32_t balance, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
