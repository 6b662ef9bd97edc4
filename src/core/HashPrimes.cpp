/*
 * Chooses bucket counts: GetPrime looks in a table first and searches by trial division beyond its
 * end, and ExpandPrime doubles a size and passes it to GetPrime.
 */
#include "core/HashPrimes.h"

#include <array>
#include <stdexcept>

namespace {

// Must stay in ascending order, because GetPrime takes the first entry that is large enough.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,     353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

constexpr int32_t kHashPrime = 101;
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(int32_t candidate) {
    if ((candidate & 1) == 0)
        return candidate == 2;
    // The square is computed in 64 bits, since 46341 squared no longer fits in int32.
    for (int32_t divisor = 3; static_cast<int64_t>(divisor) * divisor <= candidate; divisor += 2)
        if (candidate % divisor == 0)
            return false;
    return true;
}

}  // namespace

namespace HashPrimes {

int32_t GetPrime(int32_t min) {
    if (min < 0)
        throw std::length_error("hash table size out of range");
    // A request of 0 gives 3, and 8 gives 11.
    for (int32_t prime : kPrimes)
        if (prime >= min)
            return prime;
    // Setting the lowest bit starts at the first odd number not below `min`: 7199370 starts at
    // 7199371.
    for (int32_t i = min | 1; i < INT32_MAX; i += 2)
        if (IsPrime(i) && (i - 1) % kHashPrime != 0)
            return i;
    return min;
}

int32_t ExpandPrime(int32_t oldSize) {
    // A size of 3 doubles to 6 and becomes 7. Doubling 1200000000 passes the limit and gives the
    // limit itself.
    int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize)
        return kMaxPrimeArrayLength;
    return GetPrime(static_cast<int32_t>(newSize));
}

}  // namespace HashPrimes
