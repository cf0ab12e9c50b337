// Dynamic bodies: gravity, landing, pushes, kinematic switching and moves.
#include <algorithm>

#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::IsEmpty;

// Length of one physics step in seconds. The expected values are worked out from it, so it must
// match the step the fixture runs: 50 steps make one second.
constexpr float kStep = 0.02f;

TEST_F(PhysicsTest, DynamicBodyFallsAndLandsOnAStaticBox) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});  // top face at y = 0
    GameObject& ball = sphere("Ball", {0, 3, 0}, 0.5f, false, Body::Dynamic);
    Rigidbody& rb = *ball.getComponent<Rigidbody>();
    rb.setUseGravity(true);
    step();
    EXPECT_NEAR(rb.velocity().y, -9.81f * kStep, 1e-4f);
    EXPECT_LT(ball.transform().position().y, 3.0f);
    EXPECT_THAT(take(), IsEmpty());

    // The ball's lowest point starts 2.5 above the floor, so it lands after sqrt(2 * 2.5 / 9.81),
    // about 0.71 s or 36 steps. Over 60 steps at rest remain, enough for more than 50 stay events.
    step(100);  // two seconds; the fall takes about 0.7
    const auto events = take();
    auto count = [&](const char* line) { return std::count(events.begin(), events.end(), line); };
    EXPECT_EQ(count("Ball collision enter Floor"), 1);
    EXPECT_EQ(count("Floor collision enter Ball"), 1);
    // A bounce would show up here as an exit, and above as a second enter.
    EXPECT_EQ(count("Ball collision exit Floor"), 0);
    EXPECT_GT(count("Ball collision stay Floor"), 50);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, CollisionTellsTheOtherSideTheContactAndTheVelocity) {
    struct Probe : ContactJournal {
        void onCollisionEnter(const Collision& c) override {
            other = c.gameObject->name();
            body = c.rigidbody;
            velocity = c.relativeVelocity;
            if (!c.contacts.empty())
                normal = c.contacts[0].normal, separation = c.contacts[0].separation;
        }
        std::string other;
        Rigidbody* body = nullptr;
        Vector3 velocity{0}, normal{0};
        // Starts positive so that the check for zero or less fails if the callback never comes or
        // brings no contact point.
        float separation = 1;
    };
    GameObject& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    // Centre at 0.45 with radius 0.5: the ball starts 0.05 inside the floor, so the first step
    // already has a contact to report.
    GameObject& ball = sphere("Ball", {0, 0.45f, 0}, 0.5f, false, Body::Dynamic);
    ball.getComponent<Rigidbody>()->setVelocity({0, -2, 0});
    auto& atFloor = floor.addComponent<Probe>();
    step();
    EXPECT_EQ(atFloor.other, "Ball");
    EXPECT_EQ(atFloor.body, ball.getComponent<Rigidbody>());
    EXPECT_LE(atFloor.separation, 0.0f);
    EXPECT_NEAR(atFloor.normal.y, -1.0f, 1e-3f);  // from the ball towards the floor
    // The solver already stopped the ball; what is left is its rebound-free rest.
    EXPECT_LE(atFloor.velocity.y, 0.0f);
}

struct Push {
    const char* name;
    ForceMode mode;
    float expected;  // velocity after one step of a 2 kg body pushed with 10 along x
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<Push> {};

TEST_P(ForceModes, ChangeVelocityByTheExpectedAmountOnce) {
    Rigidbody& rb =
        *sphere("Crate", {0, 0, 0}, 0.5f, false, Body::Dynamic).getComponent<Rigidbody>();
    // A mass other than 1 tells the modes apart: Force gives 0.1 against 0.2 for Acceleration,
    // Impulse 5 against 10 for VelocityChange. At 1 kg each pair would agree.
    rb.setMass(2);
    rb.addForce({10, 0, 0}, GetParam().mode);
    step();
    EXPECT_NEAR(rb.velocity().x, GetParam().expected, 1e-5f);
    // Nothing is added before this step, so a push that was kept instead of used up would show:
    // Force would reach 0.2 instead of 0.1.
    step();
    EXPECT_NEAR(rb.velocity().x, GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ForceModes,
                         ::testing::Values(Push{"Force", ForceMode::Force, 10.0f / 2 * kStep},
                                           Push{"Acceleration", ForceMode::Acceleration,
                                                10 * kStep},
                                           Push{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           Push{"VelocityChange", ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DragAndSpinFollowTheirUnits) {
    Rigidbody& rb =
        *sphere("Ball", {0, 0, 0}, 0.5f, false, Body::Dynamic).getComponent<Rigidbody>();
    rb.setDrag(5);
    rb.setVelocity({10, 0, 0});
    step();
    // 10 / 1.1 is 9.091; the tolerance is tight enough to tell this implicit form from 10 * (1 -
    // 0.1) = 9.
    EXPECT_NEAR(rb.velocity().x, 10 / (1 + 5 * kStep), 1e-3f);

    // Drag brings the ball to rest near x = 2, so it does not reach the wheel during the second of
    // spinning.
    GameObject& wheel = sphere("Wheel", {5, 0, 0}, 0.5f, false, Body::Dynamic);
    Rigidbody& spin = *wheel.getComponent<Rigidbody>();
    spin.setAngularDrag(0);
    spin.setAngularVelocity({0, 90, 0});  // degrees per second
    step(50);
    EXPECT_NEAR(wheel.transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(spin.angularVelocity().y, 90.0f, 1e-2f);
}

TEST_F(PhysicsTest, KinematicBodyHoldsStillUntilMadeDynamicAgain) {
    GameObject& crate = box("Crate", {0, 10, 0}, Vector3(1), false, Body::Dynamic);
    Rigidbody& rb = *crate.getComponent<Rigidbody>();
    rb.setUseGravity(true);
    // Builds up a fall speed of about 2, so that going kinematic has a velocity to drop.
    step(10);
    rb.setKinematic(true);
    step();
    const Vector3 held = crate.transform().position();
    rb.addForce({0, 1000, 0}, ForceMode::Impulse);
    step(10);
    EXPECT_EQ(crate.transform().position(), held);
    EXPECT_EQ(rb.velocity(), Vector3(0));
    rb.setKinematic(false);
    step();
    EXPECT_LT(crate.transform().position().y, held.y);
    // Exactly one step of gravity: neither the speed of the earlier fall nor the impulse given
    // while kinematic may come back.
    EXPECT_NEAR(rb.velocity().y, -9.81f * kStep, 1e-4f);
}

TEST_F(PhysicsTest, MovePositionCarriesVelocityWhileTeleportingDoesNot) {
    GameObject& paddle = box("Paddle", {0, 0, 0}, {0.2f, 2, 2}, false, Body::Kinematic);
    Rigidbody& rb = *paddle.getComponent<Rigidbody>();
    GameObject& ball = sphere("Ball", {0.7f, 0, 0}, 0.5f, false, Body::Dynamic);
    // The paddle's face is at x = 0.1 and the ball's near side at 0.2. This move takes the face to
    // 0.3, into the ball, at 0.2 / 0.02 = 10 units a second.
    rb.movePosition({0.2f, 0, 0});
    step();
    EXPECT_NEAR(paddle.transform().position().x, 0.2f, 1e-6f);
    EXPECT_NEAR(rb.velocity().x, 0.2f / kStep, 1e-3f);
    step();
    EXPECT_GT(ball.getComponent<Rigidbody>()->velocity().x, 1.0f);  // pushed away

    // Read as a move, this jump of 5.2 in one step would give a speed of 260.
    paddle.transform().setPosition({-5, 0, 0});
    step();
    EXPECT_EQ(rb.velocity(), Vector3(0));
}

}  // namespace
}  // namespace engine::testing
