/*
 * Checks the easing curves by looking each one up by name and calling the function that comes
 * back. A table pins the shape of the curves at three inner points, while a separate pass over the
 * engine's own list of names pins both ends. The lookup itself is then tested for letter case and
 * for unknown names.
 */
#include <gmock/gmock.h>

#include <array>
#include <string>

#include "engine/tween/easing.h"

namespace {

using engine::EaseFunction;
using engine::findEase;

struct Samples {
    std::string name;
    // An in-out curve gives 0.5 at 0.5 whatever its shape, so 0.2 and 0.7 are there to test its
    // two halves. They are not mirror points, so neither value follows from the other.
    std::array<float, 3> at;  // values at 0.2, 0.5, 0.7
};

// The standard closed forms, evaluated in double precision apart from this code.
const Samples kTable[] = {
    {"linear", {0.200000f, 0.500000f, 0.700000f}},
    {"easeInQuad", {0.040000f, 0.250000f, 0.490000f}},
    {"easeOutQuad", {0.360000f, 0.750000f, 0.910000f}},
    {"easeInOutQuad", {0.080000f, 0.500000f, 0.820000f}},
    {"easeInCubic", {0.008000f, 0.125000f, 0.343000f}},
    {"easeOutCubic", {0.488000f, 0.875000f, 0.973000f}},
    {"easeInOutCubic", {0.032000f, 0.500000f, 0.892000f}},
    {"easeInQuart", {0.001600f, 0.062500f, 0.240100f}},
    {"easeOutQuart", {0.590400f, 0.937500f, 0.991900f}},
    {"easeInOutQuart", {0.012800f, 0.500000f, 0.935200f}},
    {"easeInQuint", {0.000320f, 0.031250f, 0.168070f}},
    {"easeOutQuint", {0.672320f, 0.968750f, 0.997570f}},
    {"easeInOutQuint", {0.005120f, 0.500000f, 0.961120f}},
    {"easeInSine", {0.048943f, 0.292893f, 0.546010f}},
    {"easeOutSine", {0.309017f, 0.707107f, 0.891007f}},
    {"easeInOutSine", {0.095492f, 0.500000f, 0.793893f}},
    {"easeInExpo", {0.003906f, 0.031250f, 0.125000f}},
    {"easeOutExpo", {0.750000f, 0.968750f, 0.992188f}},
    {"easeInOutExpo", {0.007812f, 0.500000f, 0.968750f}},
    {"easeInCirc", {0.020204f, 0.133975f, 0.285857f}},
    {"easeOutCirc", {0.600000f, 0.866025f, 0.953939f}},
    {"easeInOutCirc", {0.041742f, 0.500000f, 0.900000f}},
    {"easeInBack", {-0.046451f, -0.087698f, 0.092868f}},
    {"easeOutBack", {0.705802f, 1.087697f, 1.080200f}},
    {"easeInOutBack", {-0.092556f, 0.500000f, 1.078833f}},
    {"easeInElastic", {-0.001953f, -0.015625f, 0.125000f}},
    {"easeOutElastic", {1.125000f, 1.015625f, 1.003906f}},
    {"easeInOutElastic", {-0.003906f, 0.500000f, 0.976061f}},
    {"easeOutBounce", {0.302500f, 0.765625f, 0.930625f}},
    {"easeInBounce", {0.060000f, 0.234375f, 0.319375f}},
    {"easeInOutBounce", {0.113750f, 0.500000f, 0.955000f}},
};

TEST(Easing, CurvesMatchTheStandardFormulas) {
    const float xs[] = {0.2f, 0.5f, 0.7f};
    for (const Samples& s : kTable) {
        const EaseFunction f = findEase(s.name);
        ASSERT_NE(f, nullptr) << s.name;
        // The table is rounded to six decimals, an error of at most 5e-7; the rest of the
        // tolerance is for float arithmetic.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(f(xs[i]), s.at[i], 2e-5f) << s.name << " at " << xs[i];
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Goes by the engine's list rather than kTable, so a curve added there is checked here even
    // without samples.
    for (std::string_view name : engine::easeNames()) {
        const EaseFunction f = findEase(name);
        ASSERT_NE(f, nullptr) << name;
        // Compared exactly, since a tween must start and land on its values. The plain formula for
        // easeInExpo, 2^(10x - 10), gives about 0.001 at 0, so such a curve needs its ends handled
        // apart.
        EXPECT_EQ(f(0), 0.0f) << name;
        EXPECT_EQ(f(1), 1.0f) << name;
    }
}

TEST(Easing, NamesAreMatchedWithoutCaseAndUnknownOnesAreNull) {
    // Equal pointers show that both spellings reach the same function, not just similar curves.
    EXPECT_EQ(findEase("EaseOutBack"), findEase("easeOutBack"));
    EXPECT_EQ(findEase("easeoutelastic"), findEase("easeOutElastic"));
    EXPECT_EQ(findEase("easeOutWobble"), nullptr);
    EXPECT_EQ(findEase(""), nullptr);
}

}  // namespace
