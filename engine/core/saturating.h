#pragma once
// Counters that stop at the 32-bit limits instead of wrapping: a wrapped count reads as a fresh
// start (a rating prompt's launches, a level's hits) and signed overflow is undefined besides.
#include <cstdint>
#include <limits>

namespace engine {

/// `value + delta`, held within the range of int32_t.
constexpr int32_t saturatingAdd(int32_t value, int64_t delta) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Both operands fit in 33 bits unless delta is huge; clamp delta first so the sum cannot
    // overflow int64_t either.
    if (delta > hi - lo) delta = hi - lo;
    if (delta < lo - hi) delta = lo - hi;
    const int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

/// Adds `by` (default 1) to a counter, stopping at the limit.
constexpr void countUp(int32_t& counter, int64_t by = 1) {
    counter = saturatingAdd(counter, by);
}

}  // namespace engine
