/*
 * Checks that adding to a 32-bit integer stops at the type's limits instead of wrapping round, for
 * deltas of either sign.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/saturating.h"

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

TEST(SaturatingAdd, StopsAtEitherLimit) {
    struct Case {
        const char* why;
        int32_t value;
        // Wider than the value, so a single delta can exceed the whole 32-bit range.
        int64_t delta;
        int32_t sum;
    };
    const Case cases[] = {
        {"in range", 5, 3, 8},
        {"one below the top", kMost - 1, 1, kMost},
        {"at the top", kMost, 1, kMost},
        {"far past the top", 0, kHuge, kMost},
        {"at the bottom", kLeast, -1, kLeast},
        {"far past the bottom", 0, std::numeric_limits<int64_t>::min(), kLeast},
        {"down from the top", kMost, -1, kMost - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::saturatingAdd(c.value, c.delta), c.sum) << c.why;

    // Counting up from the top must leave the counter there, not wrap to kLeast.
    int32_t counter = kMost;
    engine::countUp(counter);
    EXPECT_EQ(counter, kMost);
}

}  // namespace
