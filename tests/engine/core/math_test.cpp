// Turning vectors and rotations, checked against values worked out by hand: 30 degrees is
// (cos 30, sin 30) = (0.8660, 0.5), half of a right angle (0.7071, 0.7071).
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kHalf = 0.70710678f;  // sin 45 = cos 45
constexpr float kCos30 = 0.86602540f;

// Compares each component with an absolute tolerance and prints the whole vector, so one wrong
// component can be judged with the other two.
void expectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << engine::toString(actual);
    EXPECT_NEAR(actual.y, expected.y, tol) << engine::toString(actual);
    EXPECT_NEAR(actual.z, expected.z, tol) << engine::toString(actual);
}

// Angles are in degrees about x, y and z, as in {0, 90, 0} for a quarter turn about y.
Quaternion turn(const Vector3& euler) {
    return engine::eulerToQuaternion(euler);
}

// Direction and length are blended apart. From length 2 along x to length 4 along y, half way is
// length 3 at 45 degrees, so 3 * 0.7071 = 2.1213 in both x and y. A straight blend would give (1,
// 2, 0).
TEST(Slerp, TurnsAlongTheArcAndBlendsTheLength) {
    struct Case {
        const char* label;
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"half a right angle", {1, 0, 0}, {0, 1, 0}, 0.5f, {kHalf, kHalf, 0}},
        {"a third of a right angle", {1, 0, 0}, {0, 0, 1}, 1.0f / 3, {kCos30, 0, 0.5f}},
        {"length 2 to 4 is 3 half way", {2, 0, 0}, {0, 4, 0}, 0.5f, {3 * kHalf, 3 * kHalf, 0}},
        {"t clamps below", {1, 0, 0}, {0, 1, 0}, -1, {1, 0, 0}},
        {"t clamps above", {1, 0, 0}, {0, 1, 0}, 2, {0, 1, 0}},
        {"same direction blends the length", {1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
        {"from zero is a lerp", {0, 0, 0}, {0, 4, 0}, 0.25f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        expectNear(engine::slerp(c.a, c.b, c.t), c.expected);
    }
}

// Opposite vectors don't fix a plane to turn in, so the half-way point is not one known vector.
// What must hold is checked instead: the length is kept and the angle is right.
TEST(Slerp, OppositeVectorsTurnAboutSomeAxisAtRightAngles) {
    for (const Vector3& a : {Vector3(1, 0, 0), Vector3(0, 2, 0), Vector3(0, 0, -1)}) {
        SCOPED_TRACE(engine::toString(a));
        const Vector3 half = engine::slerp(a, -a, 0.5f);
        EXPECT_NEAR(glm::length(half), glm::length(a), 1e-5f);
        EXPECT_NEAR(glm::dot(half, a), 0, 1e-5f);
        expectNear(engine::slerp(a, -a, 1), -a);
    }
}

// Angle and length have separate limits. In "never past the target" the angle may turn by 180
// degrees but stops at 90, while the length may grow by 1 and so gets from 1 to 2, not to 3.
// Negative limits turn away or shorten.
TEST(RotateTowards, VectorsTurnAndStretchByAtMostTheirSteps) {
    constexpr float kPi = engine::kPi;
    struct Case {
        const char* label;
        Vector3 current, target;
        float maxRadians, maxMagnitude;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"30 degrees of 90", {1, 0, 0}, {0, 1, 0}, kPi / 6, 0, {kCos30, 0.5f, 0}},
        {"never past the target", {1, 0, 0}, {0, 3, 0}, kPi, 1, {0, 2, 0}},
        {"45 degrees, length 2 to 1.5",
         {2, 0, 0},
         {0, 1, 0},
         kPi / 4,
         0.5f,
         {1.5f * kHalf, 1.5f * kHalf, 0}},
        {"length reaches the target's", {0, 0, 1}, {0, 0, 3}, 0, 5, {0, 0, 3}},
        {"turning away", {1, 0, 0}, {0, 1, 0}, -kPi / 4, 0, {kHalf, -kHalf, 0}},
        {"away stops opposite the target", {1, 0, 0}, {0, 1, 0}, -kPi, 0, {0, -1, 0}},
        {"the length never goes below 0", {0, 2, 0}, {0, 5, 0}, 0, -3, {0, 0, 0}},
        {"from zero moves straight", {0, 0, 0}, {0, 0, 4}, 1, 1.5f, {0, 0, 1.5f}},
        {"to zero moves straight", {3, 0, 0}, {0, 0, 0}, 1, 1, {2, 0, 0}},
        {"opposite turns about some axis", {1, 0, 0}, {-1, 0, 0}, kPi, 0, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        expectNear(engine::rotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude),
                   c.expected);
    }
    // Half of the way round from opposite directions leaves it at right angles, length kept.
    const Vector3 half = engine::rotateTowards({0, 0, 2}, {0, 0, -2}, kPi / 2, 0);
    // The axis is free here too, so x and y can't be foretold; only the length and z are.
    EXPECT_NEAR(glm::length(half), 2, 1e-5f);
    EXPECT_NEAR(half.z, 0, 1e-5f);
}

TEST(AngleBetween, IsTheTurnFromOneRotationToTheOther) {
    EXPECT_NEAR(engine::angleBetween(turn({0, 0, 0}), turn({0, 90, 0})), 90, 1e-3f);
    // From 90 to -90 is half a turn, the largest angle two rotations can be apart.
    EXPECT_NEAR(engine::angleBetween(turn({0, 90, 0}), turn({0, -90, 0})), 180, 1e-3f);
    EXPECT_NEAR(engine::angleBetween(turn({0, 350, 0}), turn({0, 10, 0})), 20, 1e-3f)
        << "the shorter way";
    // A rotation and the same followed by a 30 degree turn about any axis lie 30 degrees apart.
    EXPECT_NEAR(engine::angleBetween(turn({0, 40, 0}), turn({0, 40, 0}) * turn({30, 0, 0})), 30,
                1e-3f);
    const Quaternion q = turn({20, 30, 40});
    EXPECT_NEAR(engine::angleBetween(q, -q), 0, 1e-3f) << "q and -q are one rotation";
    // Half of 0.01 degrees has a cosine so close to 1 that a float rounds it to 1, so an angle
    // taken from the cosine alone would come out as 0 and miss the tolerance.
    EXPECT_NEAR(engine::angleBetween(q, q * turn({0, 0.01f, 0})), 0.01f, 1e-4f)
        << "small angles keep their precision";
}

TEST(RotateTowards, RotationsTurnByAtMostTheirStep) {
    const Quaternion from = turn({0, 0, 0}), to = turn({0, 90, 0});
    // The step for rotations is in degrees, while the one for vectors above is in radians.
    const Quaternion step = engine::rotateTowards(from, to, 30);
    // Compares by the angle between them and not by components, since q and -q are the same
    // rotation.
    EXPECT_NEAR(engine::angleBetween(step, turn({0, 30, 0})), 0, 1e-3f);
    EXPECT_NEAR(engine::angleBetween(engine::rotateTowards(from, to, 120), to), 0, 1e-3f)
        << "never past the target";
    EXPECT_NEAR(engine::angleBetween(engine::rotateTowards(turn({0, 350, 0}), turn({0, 10, 0}), 5),
                                     turn({0, 355, 0})),
                0, 1e-3f)
        << "the shorter way, through 0";
    EXPECT_NEAR(engine::angleBetween(engine::rotateTowards(from, to, -30), turn({0, -30, 0})), 0,
                1e-3f)
        << "a negative step turns away";
    // The opposite of 90 is -90, which is 90 degrees away from the start, so of the 150 asked for
    // only 90 are turned.
    EXPECT_NEAR(engine::angleBetween(engine::rotateTowards(from, to, -150), to), 180, 1e-3f)
        << "but not beyond the opposite";
    // Two equal rotations give no axis to turn about; the result has to stay where it is.
    EXPECT_NEAR(engine::angleBetween(engine::rotateTowards(to, to, 10), to), 0, 1e-3f);
}

}  // namespace
