// Joints: hinges with limits and motors, fixed joints, springs, breaking, and every way either
// end can leave (no constraint may outlive a body it points at).
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::Contains;

/// An arm two units long, lying along +x from its hinge end at the origin, its centre of mass
/// in its middle.
struct JointTest : PhysicsTest {
    // The box is centred at x = 1 and two units long, which puts its near end at the origin.
    // Gravity is on; a test that wants only the motor to act has to switch it off.
    GameObject& arm(const std::string& name = "Arm") {
        GameObject& o = box(name, {1, 0, 0}, {2, 0.2f, 0.2f}, false, Body::Dynamic);
        o.getComponent<Rigidbody>()->setUseGravity(true);
        return o;
    }
    // The anchor is in the arm's own space: -1 from a centre at x = 1 is the world origin. No
    // connected body is named, so the arm hangs from a fixed point in the world. Callers set
    // limits and motor on the returned joint before the first step.
    HingeJoint& hinge(GameObject& o) {
        auto& h = o.addComponent<HingeJoint>();
        h.anchor = {-1, 0, 0};
        h.axis = {0, 0, 1};
        return h;
    }
    // Angle of the arm about +z in degrees, from -180 to 180, taken from where its own x axis
    // points: an arm hanging straight down has along = (0, -1, 0) and gives -90. It does not use
    // the joint, so it checks hinge.angle() independently.
    static float rollOf(const GameObject& o) {
        const Vector3 along = o.transform().rotation() * Vector3(1, 0, 0);
        return glm::degrees(std::atan2(along.y, along.x));
    }
};

TEST_F(JointTest, HingeFromASceneHoldsTheArmAtItsLowerLimit) {
    // The crane has no collider and stands at the origin, where the arm's anchor also lands (1 - 1
    // = 0). The load is asserted because the lines after it dereference what find returns.
    ASSERT_TRUE(stage.load(R"({ "objects": [
        { "name": "Crane", "components": [ { "type": "Rigidbody", "isKinematic": true } ] },
        { "name": "Arm", "position": [1, 0, 0], "components": [
            { "type": "BoxCollider", "size": [2, 0.2, 0.2] },
            { "type": "Rigidbody" },
            { "type": "HingeJoint", "connectedBody": "Crane", "anchor": [-1, 0, 0],
              "axis": [0, 0, 1], "useLimits": true, "lowerLimit": -30, "upperLimit": 45 } ] } ] })"));
    GameObject& arm = *stage.find("Arm");
    auto& hinge = *arm.getComponent<HingeJoint>();
    step(100);
    // Gravity turns the free end down (clockwise about +z) until the limit stops it.
    EXPECT_NEAR(hinge.angle(), -30, 1.5f);
    EXPECT_NEAR(rollOf(arm), -30, 1.5f);
    // Checked after every step and with a tighter tolerance than before: an arm that shakes
    // against its limit could pass a single check at the end.
    for (int i = 0; i < 50; ++i) {
        step();
        ASSERT_NEAR(hinge.angle(), -30, 0.5f) << "resting, step " << i;
    }
    const Vector3 end = arm.transform().transformPoint({-1, 0, 0});
    EXPECT_NEAR(glm::length(end), 0, 0.02f) << "the hinge end stays on the anchor";
    EXPECT_FALSE(hinge.broken());
}

TEST_F(JointTest, MotorTurnsTheHingeAtAboutItsSpeedAndStopsWhenSwitchedOff) {
    GameObject& a = arm();
    a.getComponent<Rigidbody>()->setUseGravity(false);
    HingeJoint& h = hinge(a);
    h.useMotor = true;
    h.motorTargetVelocity = 90;
    // Ample for this arm, so it reaches the target speed almost at once and the angle is close to
    // speed times time.
    h.motorMaxForce = 1000;
    step(50);  // one second
    EXPECT_NEAR(h.angle(), 90, 5);
    EXPECT_NEAR(rollOf(a), 90, 5);
    EXPECT_NEAR(h.velocity(), 90, 2);
    // Backwards for half a second, then the motor off: it coasts without speeding up.
    h.motorTargetVelocity = -90;
    // Half a second at -90 takes off 45 degrees, from about 90 down to 45.
    step(25);
    EXPECT_NEAR(h.angle(), 45, 5);
    h.useMotor = false;
    const float coasting = h.velocity();
    step(10);
    EXPECT_LE(std::abs(h.velocity()), std::abs(coasting) + 1);
}

TEST_F(JointTest, WeakMotorCannotLiftTheArm) {
    GameObject& a = arm();
    HingeJoint& h = hinge(a);
    h.useLimits = true;
    h.lowerLimit = -30;
    h.useMotor = true;
    h.motorTargetVelocity = 90;
    // Turned down to -30 the arm's weight still twists with about 10 * cos(30), or 8.7, far above
    // the motor's 1, so the arm ends on the lower limit although the motor pushes upwards.
    h.motorMaxForce = 1;  // the arm's own weight needs about 10 newton metres
    step(100);
    EXPECT_NEAR(h.angle(), -30, 2);
}

TEST_F(JointTest, FixedJointCarriesItsLoadWithTheCarrier) {
    GameObject& carrier = box("Carrier", {0, 0, 0}, Vector3(1), false, Body::Kinematic);
    // The two unit cubes leave a gap of 0.5 between them, so only the joint can hold the load up.
    GameObject& load = box("Load", {0, -1.5f, 0}, Vector3(1), false, Body::Dynamic);
    load.getComponent<Rigidbody>()->setUseGravity(true);
    load.addComponent<FixedJoint>().connectedBody = carrier.getComponent<Rigidbody>();
    for (int i = 1; i <= 50; ++i) {
        // Moves 0.04 a step, which is 2 units a second, and ends at x = 2. The position is
        // computed from the step number, so no rounding error adds up.
        carrier.getComponent<Rigidbody>()->movePosition({0.04f * static_cast<float>(i), 0, 0});
        step();
    }
    // The carrier stops dead here; the extra steps let the load settle before it is measured.
    step(20);
    const Vector3 at = load.transform().position();
    EXPECT_NEAR(at.x, 2, 0.05f);
    EXPECT_NEAR(at.y, -1.5f, 0.05f);
    EXPECT_NEAR(rollOf(load), 0, 1);
}

TEST_F(JointTest, SpringPullsABodyBackToWhereItFormed) {
    GameObject& hook = sphere("Hook", {0, 2, 0}, 0.3f, false, Body::Dynamic);
    auto& spring = hook.addComponent<SpringJoint>();
    spring.stiffness = {50, 50, 50};
    spring.damping = {2, 2, 2};
    // The joint forms in this step with the hook still at rest, which makes (0, 2, 0) the point
    // the spring pulls back to.
    step();
    hook.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
    step(10);
    const float out = hook.transform().position().x;
    EXPECT_GT(out, 0.3f);
    EXPECT_LT(out, 1.0f);  // a free body would be at 1
    // Five seconds for the damping to take the swing out.
    step(250);
    EXPECT_NEAR(hook.transform().position().x, 0, 0.05f);
    EXPECT_NEAR(hook.transform().position().y, 2, 0.05f);
}

TEST_F(JointTest, SpringAxisWithoutStiffnessIsFree) {
    GameObject& hook = sphere("Hook", {0, 0, 0}, 0.3f, false, Body::Dynamic);
    auto& spring = hook.addComponent<SpringJoint>();
    spring.stiffness = {0, 50, 50};
    // Damping on x has to be zero as well, or the hook would slow down and fall short of the 1
    // unit it covers in one second at speed 1.
    spring.damping = {0, 2, 2};
    step();
    hook.getComponent<Rigidbody>()->setVelocity({1, 0, 0});
    step(50);
    EXPECT_NEAR(hook.transform().position().x, 1, 0.05f);
}

struct Load {
    const char* name;
    // Limits on the pull in newtons and on the twist in newton metres; going over either one
    // breaks the joint.
    float breakForce, breakTorque;
    bool breaks;
};

class Breaking : public JointTest, public ::testing::WithParamInterface<Load> {};

TEST_P(Breaking, OverloadedHingeLetsGoOnceAndTellsItsObject) {
    // Resting on its limit, the arm pulls about 10 N on the anchor and twists it by about 9 N m.
    struct Heard : ContactJournal {
        int breaks = 0;
        void onJointBreak(Joint&) override { ++breaks; }
    };
    GameObject& a = arm();
    HingeJoint& h = hinge(a);
    h.useLimits = true;
    // Equal limits lock the hinge with the arm level. Without them the arm would swing down freely
    // and the joint would carry hardly any twist to break on.
    h.lowerLimit = h.upperLimit = 0;
    h.breakForce = GetParam().breakForce;
    h.breakTorque = GetParam().breakTorque;
    // Sits on the joint's own object, since that is the one told about the break.
    auto& heard = a.addComponent<Heard>();
    step(100);
    EXPECT_EQ(h.broken(), GetParam().breaks);
    // The count must stay at one over all 100 steps, so a broken joint may not report again.
    EXPECT_EQ(heard.breaks, GetParam().breaks ? 1 : 0);
    const float y = a.transform().position().y;
    if (GetParam().breaks) {
        EXPECT_LT(y, -3) << "falls once the joint let go";
        EXPECT_THAT(stage.log(), Contains("HingeJoint on Arm broke"));
    } else {
        EXPECT_NEAR(y, 0, 0.05f);
    }
}

// Each weak case is low on one limit only: 5 is under the pull of about 10 with 1000 to spare on
// twist, and 4 is under the twist of about 9 with 1000 to spare on pull. That shows both limits
// are checked separately.
INSTANTIATE_TEST_SUITE_P(Loads, Breaking,
                         ::testing::Values(Load{"unbreakable",
                                                std::numeric_limits<float>::infinity(),
                                                std::numeric_limits<float>::infinity(), false},
                                           Load{"strong", 30, 30, false},
                                           Load{"weak_against_pull", 5, 1000, true},
                                           Load{"weak_against_twist", 1000, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way an end or the joint itself can leave while it holds: nothing dangles, the load is
// let go, and whatever can come back holds it again where it was.
struct Leaving {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture anything and get both
    // objects passed in.
    void (*remove)(GameObject& carrier, GameObject& load);
    void (*restore)(GameObject& carrier, GameObject& load);  // null when it cannot come back
    // False where the load itself stops being simulated: it then stays where it is, although
    // nothing holds it.
    bool loadFalls;                                          // while the joint is out
};

class JointEndLeaves : public JointTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(JointEndLeaves, LetsGoAndHoldsAgainOnReturn) {
    GameObject& carrier = box("Carrier", {0, 0, 0}, Vector3(1), false, Body::Kinematic);
    GameObject& load = box("Load", {0, -1.5f, 0}, Vector3(1), false, Body::Dynamic);
    load.getComponent<Rigidbody>()->setUseGravity(true);
    // Tells whether the load still exists. The plain reference dangles once the load is destroyed,
    // so the checks after the removal go through this one.
    Ref<GameObject> held(load);
    load.addComponent<FixedJoint>().connectedBody = carrier.getComponent<Rigidbody>();
    step(5);
    ASSERT_NEAR(load.transform().position().y, -1.5f, 0.02f);

    GetParam().remove(carrier, load);
    // Ten steps of free fall cover about 0.2, taking the load from -1.5 to about -1.7, clearly
    // below the -1.6 tested for.
    step(10);
    if (held) {
        if (GetParam().loadFalls)
            EXPECT_LT(held->transform().position().y, -1.6f);
        else
            EXPECT_NEAR(held->transform().position().y, -1.5f, 0.02f);
    }
    // With no way back, the extra steps give a constraint left on a removed body time to do harm.
    // The return also keeps the code below from using a load that may be gone.
    if (!GetParam().restore) {
        step(20);
        return;
    }
    GetParam().restore(carrier, load);
    // A load that fell has to be pulled back up to -1.5: the joint keeps the offset it first
    // formed with and does not take a new one from the fallen position.
    step(100);
    EXPECT_NEAR(load.transform().position().y, -1.5f, 0.05f);
    EXPECT_NEAR(load.transform().position().x, 0, 0.05f);
}

// Dereferences without a check, so it may only be called while the load still has its joint; the
// same goes for bodyOf and its Rigidbody.
FixedJoint& jointOf(GameObject& load) {
    return *load.getComponent<FixedJoint>();
}
Rigidbody& bodyOf(GameObject& o) {
    return *o.getComponent<Rigidbody>();
}

// Covers switching off and destroying, for the joint, for each body and for each whole object.
// Entries that destroy something have no restore.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, JointEndLeaves,
    ::testing::Values(
        Leaving{"DisableJoint", [](GameObject&, GameObject& l) { jointOf(l).setEnabled(false); },
                [](GameObject&, GameObject& l) { jointOf(l).setEnabled(true); }, true},
        Leaving{"DisableLoadBody", [](GameObject&, GameObject& l) { bodyOf(l).setEnabled(false); },
                [](GameObject&, GameObject& l) { bodyOf(l).setEnabled(true); }, false},
        Leaving{"DeactivateLoad", [](GameObject&, GameObject& l) { l.setActive(false); },
                [](GameObject&, GameObject& l) { l.setActive(true); }, false},
        Leaving{"DisableCarrierBody",
                [](GameObject& c, GameObject&) { bodyOf(c).setEnabled(false); },
                [](GameObject& c, GameObject&) { bodyOf(c).setEnabled(true); }, true},
        Leaving{"DeactivateCarrier", [](GameObject& c, GameObject&) { c.setActive(false); },
                [](GameObject& c, GameObject&) { c.setActive(true); }, true},
        Leaving{"DestroyCarrier", [](GameObject& c, GameObject&) { c.destroy(); }, nullptr, true},
        Leaving{"DestroyCarrierBody",
                [](GameObject& c, GameObject&) { c.runtime()->destroy(bodyOf(c)); }, nullptr, true},
        Leaving{"DestroyJoint",
                [](GameObject&, GameObject& l) { l.runtime()->destroy(jointOf(l)); }, nullptr,
                true},
        Leaving{"DestroyLoad", [](GameObject&, GameObject& l) { l.destroy(); }, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointTest, DestroyedConnectedBodyIsNotReplacedByTheWorld) {
    GameObject& carrier = box("Carrier", {0, 0, 0}, Vector3(1), false, Body::Kinematic);
    GameObject& load = box("Load", {0, -1.5f, 0}, Vector3(1), false, Body::Dynamic);
    load.getComponent<Rigidbody>()->setUseGravity(true);
    auto& joint = load.addComponent<FixedJoint>();
    joint.connectedBody = carrier.getComponent<Rigidbody>();
    step(2);
    // A joint that never named a body is held by the world, so a destroyed one must not be
    // mistaken for that: the load would then hang in the air.
    carrier.destroy();
    // 0.6 s of free fall covers about 1.8, which takes the load to about -3.3.
    step(30);
    EXPECT_LT(load.transform().position().y, -2.5f);
    EXPECT_THAT(stage.log(), Contains("FixedJoint on Load lost its connected body"));
    // Named another body, it holds on to that one from where the load is now.
    GameObject& hook = box("Hook", {0, -5, 0}, Vector3(0.5f), false, Body::Kinematic);
    joint.connectedBody = hook.getComponent<Rigidbody>();
    // The new joint forms in this step, and only then is the height read. It also has to stop a
    // load falling at about 6 units a second.
    step();
    const float y = load.transform().position().y;
    step(30);
    EXPECT_NEAR(load.transform().position().y, y, 0.05f);
}

TEST_F(JointTest, JoinedBodiesCollideOnlyWhenAllowed) {
    // A door overlapping its frame: joined, they must not push each other or report contacts.
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "enableCollision" : "default");
        GameObject& frame = box("Frame", {0, 0, 0}, Vector3(1), false, Body::Kinematic);
        // Half a unit of overlap, so a contact is certain unless the joint suppresses it.
        GameObject& door = box("Door", {0.5f, 0, 0}, Vector3(1), false, Body::Dynamic);
        auto& joint = door.addComponent<FixedJoint>();
        joint.connectedBody = frame.getComponent<Rigidbody>();
        joint.enableCollision = allowed;
        step(3);
        const auto heard = take();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "Door collision enter Frame"),
                  allowed ? 1 : 0);
        frame.destroy();
        door.destroy();
        // Lets the destroyed pair leave the world. The take after it drops whatever they reported,
        // so the second pass, which reuses the names, starts with an empty journal.
        step();
        take();
    }
}

TEST_F(JointTest, ASceneHingeTouchingItsTowerTurnsFreely) {
    // The arm's end lies against the tower's face as the scene starts; the contacts found before
    // the joint formed must not go on pushing the arm away once the two are joined.
    ASSERT_TRUE(stage.load(R"({ "objects": [
        { "name": "Tower", "components": [
            { "type": "BoxCollider", "size": [1, 1, 1] },
            { "type": "Rigidbody", "isKinematic": true } ] },
        { "name": "Arm", "position": [3.5, 0, 0], "components": [
            { "type": "BoxCollider", "size": [6, 0.4, 0.4] },
            { "type": "Rigidbody", "mass": 50 },
            { "type": "HingeJoint", "connectedBody": "Tower", "anchor": [-3.5, 0, 0],
              "axis": [0, 1, 0], "useMotor": true, "motorTargetVelocity": 30,
              "motorMaxForce": 1000 } ] } ] })"));
    // Two seconds at 30 degrees a second make about 60. Past 45 the arm has also swept through the
    // tower's corner, which is 0.71 from the axis while the arm begins at 0.5, so it gets there
    // only if the two do not collide.
    stage.advance(2.0);
    const auto& hinge = *stage.find("Arm")->getComponent<HingeJoint>();
    EXPECT_GT(hinge.angle(), 45) << "about 30 degrees a second, not held at the tower";
}

TEST_F(JointTest, JointWithoutABodySaysSoOnce) {
    GameObject& o = box("Door", {0, 0, 0});
    o.addComponent<HingeJoint>();
    // Several steps, because a joint that cannot form could repeat its message in each of them.
    step(3);
    EXPECT_EQ(std::count(stage.log().begin(), stage.log().end(),
                         "HingeJoint on Door needs a Rigidbody on its object"),
              1);
}

}  // namespace
}  // namespace engine::testing
