#pragma once
// Bucket counts of the save file's maps and sets. The class library sizes its
// hash tables from a fixed table of primes and doubles them on growth; the
// file records those sizes ("HashSize", "Capacity"), so ours must follow the
// same steps for a rewritten file to come out byte for byte the same.

#include <cstdint>

namespace HashPrimes {

// The smallest table size the class library uses for at least `min` entries.
int32_t GetPrime(int32_t min);

// The next size after a table holding `oldSize` entries is full.
int32_t ExpandPrime(int32_t oldSize);

}  // namespace HashPrimes
