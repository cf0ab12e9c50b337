/*
 * Checks the transform's rotation convention and its parent and child arithmetic. Euler angles are
 * in degrees, act about z, then x, then y, and read back within 0 to 360. The expected rotations
 * come from the sine and cosine helpers and from quaternions built by turn, so an error in the
 * engine's conversion cannot cancel itself out. Vectors are compared per component with a
 * tolerance, since the results carry float rounding.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/testing/stage.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::testing::Stage;

void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Rotations about one axis written out with sines and cosines, so the order under test is
// checked against something that does not share the engine's conversion code.
Vector3 aboutX(const Vector3& v, float deg) {
    const float c = std::cos(glm::radians(deg)), s = std::sin(glm::radians(deg));
    // A positive angle takes y towards z: at 90 degrees (0, 0, 1) becomes (0, -1, 0).
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
Vector3 aboutY(const Vector3& v, float deg) {
    const float c = std::cos(glm::radians(deg)), s = std::sin(glm::radians(deg));
    // A positive angle takes z towards x: at 90 degrees (0, 0, 1) becomes (1, 0, 0). The minus
    // sign therefore sits in the z row, unlike in the other two helpers.
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
Vector3 aboutZ(const Vector3& v, float deg) {
    const float c = std::cos(glm::radians(deg)), s = std::sin(glm::radians(deg));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
/// z first, then x, then y.
Vector3 byHand(const Vector3& euler, const Vector3& v) {
    // The innermost call acts first, so the nesting reads in reverse: z, x, y.
    return aboutY(aboutX(aboutZ(v, euler.z), euler.x), euler.y);
}
// The axis must have unit length, or the result is not a pure rotation. A quaternion holds the
// cosine and sine of half the angle, with the scalar part first.
Quaternion turn(float deg, const Vector3& axis) {
    const float half = glm::radians(deg) / 2;
    return Quaternion(std::cos(half), axis * std::sin(half));
}

// Asymmetric angles, x within -90..90 so the read-back is the same triple; any other order of
// application moves at least one axis.
const Vector3 kAngles[] = {
    {30, 60, 10}, {10, 200, 300}, {330, 45, 120}, {80, 300, 250}, {5, 170, 95}};

TEST(Euler, AppliedZThenXThenY) {
    expectNear(engine::eulerToQuaternion({0, 0, 90}) * Vector3(0, 1, 0), {-1, 0, 0});
    expectNear(engine::eulerToQuaternion({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    expectNear(engine::eulerToQuaternion({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});
    Stage stage;
    auto& o = stage.create("O");
    for (const Vector3& e : kAngles) {
        SCOPED_TRACE(engine::toString(e));
        o.transform().setEulerAngles(e);
        expectNear(o.transform().forward(), byHand(e, {0, 0, 1}));
        expectNear(o.transform().right(), byHand(e, {1, 0, 0}));
        expectNear(o.transform().up(), byHand(e, {0, 1, 0}));
        // A rotation built as Y * X * Z reads back as the angles it was built from.
        const Quaternion built = turn(e.y, {0, 1, 0}) * turn(e.x, {1, 0, 0}) * turn(e.z, {0, 0, 1});
        // This comparison is in degrees, with values up to 300, so it allows a wider tolerance
        // than the unit vectors above.
        expectNear(engine::quaternionToEuler(built), e, 0.01f);
        expectNear(o.transform().eulerAngles(), e, 0.01f);
    }
}

TEST(Euler, ReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},    {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},     {{30, 200, 300}, {30, 200, 300}},
        {{90, -180, 0}, {90, 180, 0}}, {{0, 180, 0}, {0, 180, 0}},
        {{45, 0, -45}, {45, 0, 315}},
    };
    for (const auto& c : cases) {
        const Vector3 e = engine::quaternionToEuler(engine::eulerToQuaternion(c.in));
        SCOPED_TRACE(engine::toString(c.in));
        // Looking straight up or down, only the combined turn is defined; compare rotations there.
        const Quaternion back = engine::eulerToQuaternion(e);
        // Two directions at right angles fix a rotation completely. Comparing them avoids
        // comparing quaternion components, where q and -q differ but mean the same turn.
        expectNear(back * Vector3(0, 0, 1), engine::eulerToQuaternion(c.in) * Vector3(0, 0, 1));
        expectNear(back * Vector3(0, 1, 0), engine::eulerToQuaternion(c.in) * Vector3(0, 1, 0));
        // With x at 90 degrees, y and z turn about the same line and many pairs give one rotation,
        // so the out value of that row is not compared.
        if (std::abs(c.in.x) != 90) expectNear(e, c.out, 0.01f);
        for (float a : {e.x, e.y, e.z}) {
            // The range is half open: a full turn must read back as 0, not as 360.
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(TransformTest, WorldValuesFollowTheParent) {
    Stage stage;
    auto& parent = stage.create("P");
    auto& child = parent.createChild("C");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0), then
    // moved by the parent's (10, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().eulerAngles(), {0, 90, 0});

    child.transform().setPosition({10, 5, 0});
    // Setting a world position runs the same steps backwards: the offset (0, 5, 0) is unchanged by
    // a turn about y, and the scale of 2 halves it to 2.5.
    expectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPose) {
    Stage stage;
    auto& a = stage.create("A");
    auto& b = stage.create("B");
    auto& item = a.createChild("Item");
    a.transform().setPosition({1, 2, 3});
    a.transform().setEulerAngles({0, 45, 0});
    b.transform().setPosition({-5, 0, 0});
    b.transform().setEulerAngles({0, 0, 90});
    b.transform().setLocalScale({2, 2, 2});
    item.transform().setLocalPosition({0, 1, 0});
    const Vector3 pos = item.transform().position();
    const Vector3 fwd = item.transform().forward();

    // The world pose is kept by default, so the local values must absorb the new parent's offset,
    // its turn and its scale of 2.
    item.transform().setParent(&b.transform());
    expectNear(item.transform().position(), pos);
    expectNear(item.transform().forward(), fwd);
    expectNear(item.transform().lossyScale(), {1, 1, 1});
    EXPECT_EQ(item.parent(), &b);
    EXPECT_EQ(b.transform().child(0), &item.transform());

    item.transform().setParent(nullptr);
    expectNear(item.transform().position(), pos);
    // An object without a parent is its own root.
    EXPECT_EQ(&item.transform().root(), &item.transform());
    EXPECT_EQ(stage.find("Item"), &item) << "now a root of the scene";

    item.transform().setParent(&b.transform(), false);
    // The item was a root, so its local position equalled pos; with false that number stays and
    // the world position changes instead.
    expectNear(item.transform().localPosition(), pos);  // without keeping, local values stay
}

TEST(TransformTest, ChildrenKeepOrderAndPathsFindThem) {
    Stage stage;
    auto& hud = stage.create("HUD");
    hud.createChild("pause");
    auto& timer = hud.createChild("Timer");
    auto& label = timer.createChild("Label");
    EXPECT_EQ(hud.transform().child(1), &timer.transform());
    // An index past the last child gives null, so callers can probe without checking the count
    // first.
    EXPECT_EQ(hud.transform().child(5), nullptr);
    EXPECT_EQ(hud.transform().find("Timer/Label"), &label.transform());
    EXPECT_EQ(stage.find("HUD/Timer/Label"), &label);
    EXPECT_EQ(label.path(), "HUD/Timer/Label");
    EXPECT_EQ(&label.root(), &hud);
    timer.setActive(false);
    EXPECT_EQ(stage.find("Label"), nullptr) << "look-ups by name skip inactive objects";
    EXPECT_EQ(hud.transform().find("Timer/Label"), &label.transform()) << "paths below do not";
}

TEST(TransformTest, LookAtTurnsForwardToTheTarget) {
    Stage stage;
    auto& o = stage.create("Eye");
    o.transform().setPosition({1, 1, 1});
    o.transform().lookAt(Vector3(1, 1, 11));
    // The target lies 10 units along z from the eye, so only the direction counts, not the
    // distance.
    expectNear(o.transform().forward(), {0, 0, 1});
    o.transform().lookAt(Vector3(4, 5, 1));
    // The offset to the target is (3, 4, 0) with length 5, which normalizes to (0.6, 0.8, 0).
    expectNear(o.transform().forward(), {0.6f, 0.8f, 0});
    // Forward alone leaves the roll open. Right must be the cross product of world up and forward,
    // here (0, 0, -1), which keeps the view level.
    expectNear(o.transform().right(),
               glm::normalize(glm::cross(Vector3(0, 1, 0), Vector3(0.6f, 0.8f, 0))));
}

}  // namespace
