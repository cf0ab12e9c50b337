#include <gmock/gmock.h>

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

TEST(Euler, AppliedZThenXThenY) {
    // Rotating +y up by z 90 gives -x; then x 90 leaves it; then y 90 turns -x into +z.
    const Quaternion q = engine::eulerToQuaternion({90, 90, 90});
    const Quaternion manual = engine::eulerToQuaternion({0, 90, 0}) *
                              engine::eulerToQuaternion({90, 0, 0}) *
                              engine::eulerToQuaternion({0, 0, 90});
    expectNear(q * Vector3(0, 1, 0), manual * Vector3(0, 1, 0));
    expectNear(engine::eulerToQuaternion({0, 0, 90}) * Vector3(0, 1, 0), {-1, 0, 0});
    expectNear(engine::eulerToQuaternion({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    expectNear(engine::eulerToQuaternion({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});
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
        expectNear(back * Vector3(0, 0, 1), engine::eulerToQuaternion(c.in) * Vector3(0, 0, 1));
        expectNear(back * Vector3(0, 1, 0), engine::eulerToQuaternion(c.in) * Vector3(0, 1, 0));
        if (std::abs(c.in.x) != 90) expectNear(e, c.out, 0.01f);
        for (float a : {e.x, e.y, e.z}) {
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
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().eulerAngles(), {0, 90, 0});

    child.transform().setPosition({10, 5, 0});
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

    item.transform().setParent(&b.transform());
    expectNear(item.transform().position(), pos);
    expectNear(item.transform().forward(), fwd);
    expectNear(item.transform().lossyScale(), {1, 1, 1});
    EXPECT_EQ(item.parent(), &b);
    EXPECT_EQ(b.transform().child(0), &item.transform());

    item.transform().setParent(nullptr);
    expectNear(item.transform().position(), pos);
    EXPECT_EQ(&item.transform().root(), &item.transform());
    EXPECT_EQ(stage.find("Item"), &item) << "now a root of the scene";

    item.transform().setParent(&b.transform(), false);
    expectNear(item.transform().localPosition(), pos);  // without keeping, local values stay
}

TEST(TransformTest, ChildrenKeepOrderAndPathsFindThem) {
    Stage stage;
    auto& hud = stage.create("HUD");
    hud.createChild("pause");
    auto& timer = hud.createChild("Timer");
    auto& label = timer.createChild("Label");
    EXPECT_EQ(hud.transform().child(1), &timer.transform());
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
    expectNear(o.transform().forward(), {0, 0, 1});
    o.transform().lookAt(Vector3(4, 5, 1));
    expectNear(o.transform().forward(), {0.6f, 0.8f, 0});
    expectNear(o.transform().right(),
               glm::normalize(glm::cross(Vector3(0, 1, 0), Vector3(0.6f, 0.8f, 0))));
}

}  // namespace
