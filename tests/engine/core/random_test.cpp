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

// A ball of radius 1 holds 1/8 of its volume within radius 0.5, and a cap of height h holds
// h/2 of the sphere's surface (z above 0.5: a quarter). Counted over many draws, a generator that
// crowded points towards the centre or the cube's corners would miss these by far more than the
// few percent allowed.
TEST(Random, PointsInAndOnTheUnitSphereSpreadEvenly) {
    constexpr int kDraws = 20000;
    Runtime runtime;
    Random& random = runtime.random();
    int nearCentre = 0, capped = 0;
    Vector3 inSum{0, 0, 0}, onSum{0, 0, 0};
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 in = random.insideUnitSphere();
        ASSERT_LE(glm::length(in), 1.0f + 1e-6f);
        nearCentre += glm::length(in) < 0.5f;
        inSum += in;
        const Vector3 on = random.onUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        capped += on.z > 0.5f;
        onSum += on;
    }
    EXPECT_NEAR(nearCentre / double(kDraws), 0.125, 0.01);
    EXPECT_NEAR(capped / double(kDraws), 0.25, 0.015);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(inSum[axis] / kDraws, 0, 0.02) << axis;
        EXPECT_NEAR(onSum[axis] / kDraws, 0, 0.02) << axis;
    }

    Runtime again;
    Runtime other;
    other.random().range(0, 2);
    const Vector3 first = again.random().onUnitSphere();
    EXPECT_EQ(first, Runtime().random().onUnitSphere()) << "the same in every run";
    EXPECT_NE(first, other.random().onUnitSphere());
}

}  // namespace
}  // namespace engine
