// The runtime's random numbers: the same in every run, and always inside the range asked for.
#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

TEST(Random, EveryRunDrawsTheSameNumbers) {
    Runtime first, second;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(first.random().range(0.0f, 1.0f), second.random().range(0.0f, 1.0f)) << i;
    Random a(7), b(7);
    a.next();
    a.reseed(7);
    EXPECT_EQ(a.next(), b.next());
}

TEST(Random, RangesStayInsideTheirBounds) {
    struct Case {
        int min, maxExclusive;
    };
    const std::vector<Case> cases = {
        {0, 1}, {0, 6}, {-3, 3}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {5, 5}, {5, 2}};
    Random random;
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int n = random.range(c.min, c.maxExclusive);
            if (c.maxExclusive <= c.min) {
                ASSERT_EQ(n, c.min);
            } else {
                ASSERT_GE(n, c.min);
                ASSERT_LT(n, c.maxExclusive);
            }
            seen.insert(n);
        }
        if (static_cast<int64_t>(c.maxExclusive) - c.min == 6) {
            EXPECT_EQ(seen.size(), 6u) << "every face of a die";
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float f = random.range(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(random.range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(random.range(3.0f, 1.0f), 3.0f);
}

}  // namespace
}  // namespace engine
