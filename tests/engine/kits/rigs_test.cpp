// The site vehicles on real physics: a truck on ray-cast wheels that walls stop and slopes slow,
// the crane's slewing arm and its hook on a rope, the lifter's fork, the excavator's arm and
// bucket, and a swapped-out (kinematic) vehicle that ignores its controls.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "engine/kits/vehicle_arm.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/physics/physics.h"
#include "engine/testing/stage.h"

namespace {

using engine::CraneHook;
using engine::ForkLift;
using engine::GameObject;
using engine::Rigidbody;
using engine::ThrottleButton;
using engine::Vector3;
using engine::VehicleArm;
using engine::VehicleController;
using engine::testing::Stage;

// Flat ground with its top at y = 0, the throttle and four arm buttons; `extra` adds objects.
std::string site(const std::string& extra) {
    return R"({ "objects": [
        { "name": "Ground", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
        { "name": "Controlls0", "components": [ { "type": "ThrottleButton" } ] },
        { "name": "btn1", "components": [ { "type": "ThrottleButton" } ] },
        { "name": "btn2", "components": [ { "type": "ThrottleButton" } ] },
        { "name": "btn3", "components": [ { "type": "ThrottleButton" } ] },
        { "name": "btn4", "components": [ { "type": "ThrottleButton" } ] })" +
           extra + "] }";
}

// A 1000 kg truck facing +z; its wheels sit at the corners of a 1.6 by 3 rectangle.
const std::string kTruck = R"(,
    { "name": "Model_Trucks_Flatbed", "position": [0, 0.8, 0], "components": [
        { "type": "BoxCollider", "size": [2, 0.8, 4] },
        { "type": "Rigidbody", "mass": 1000 },
        { "type": "VehicleController", "onWheels": true, "throttle": "Controlls0", "maxSpeed": 10,
          "acceleration": 5, "brakeDeceleration": 20, "steerSpeed": 45, "track": 1.6,
          "wheelBase": 3, "rideHeight": 1 } ] })";

struct Site {
    Stage stage;
    explicit Site(const std::string& extra) { EXPECT_TRUE(stage.load(site(extra))); }
    GameObject& at(const std::string& name) {
        GameObject* o = stage.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    ThrottleButton& button(const std::string& name) {
        return *at(name).getComponent<ThrottleButton>();
    }
    template <class T>
    T& part(const std::string& name) {
        return *at(name).getComponent<T>();
    }
};

struct Truck : Site {
    explicit Truck(const std::string& extra = "") : Site(kTruck + extra) {
        stage.advance(1.0);  // settles on its springs
    }
    VehicleController& truck = part<VehicleController>("Model_Trucks_Flatbed");
    ThrottleButton& throttle = button("Controlls0");
    Vector3 position() { return truck.transform().position(); }
    /// Heading in degrees, positive to the right of +z.
    float yaw() {
        const Vector3 f = truck.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST(TruckRig, ThrottleDrivesItToAPlausibleSpeedItReallyMovesAndTheBrakeStopsIt) {
    Truck t;
    EXPECT_EQ(t.truck.wheelsOnGround, 4);
    EXPECT_NEAR(t.position().y, 0.75f, 0.1f) << "resting on its wheels, off the ground";
    EXPECT_NEAR(t.truck.speed(), 0, 0.05f);

    t.throttle.press();
    t.stage.advance(1.0);
    EXPECT_NEAR(t.truck.speed(), 5, 0.6f);
    t.stage.advance(2.0);
    EXPECT_NEAR(t.truck.speed(), 10, 0.6f) << "held at its top speed";
    // The speed it reports is the one it moves at.
    const float z = t.position().z;
    t.stage.advance(0.5);
    EXPECT_NEAR((t.position().z - z) / 0.5f, t.truck.speed(), 0.5f);
    EXPECT_NEAR(t.position().x, 0, 0.1f) << "straight on";

    t.throttle.release();
    t.truck.brake = true;
    t.stage.advance(1.0);
    EXPECT_NEAR(t.truck.speed(), 0, 0.1f);
    const float stopped = t.position().z;
    t.stage.advance(1.0);
    EXPECT_NEAR(t.position().z, stopped, 0.05f);
}

TEST(TruckRig, SteeringTurnsItWhileItMoves) {
    Truck t;
    t.truck.steering = 1;
    t.stage.advance(1.0);
    EXPECT_NEAR(t.yaw(), 0, 0.5f) << "no turning on the spot";
    t.throttle.press();
    t.stage.advance(3.0);
    EXPECT_GT(t.yaw(), 20);
    EXPECT_GT(t.position().x, 1) << "turned right";
    EXPECT_GT(t.truck.speed(), 5) << "the tyres grip: it drives along its heading";
}

TEST(TruckRig, AWallStopsItThere) {
    Truck t(R"(,
        { "name": "Wall", "position": [0, 2, 15.5],
          "components": [ { "type": "BoxCollider", "size": [20, 4, 1] } ] })");
    t.throttle.press();
    t.stage.advance(6.0);  // it would be 40 units on without the wall
    EXPECT_NEAR(t.truck.speed(), 0, 0.3f) << "its speed is what it moves, not what is asked";
    EXPECT_LE(t.position().z + 2, 15.05f) << "its nose is not past the wall's face";
    EXPECT_GT(t.position().z + 2, 14.5f) << "it got there";
    EXPECT_TRUE(t.throttle.pressed) << "the throttle is still held";
}

TEST(TruckRig, ASlopeSlowsItAndItRollsBackWithoutThrottle) {
    // A 15-degree ramp rising towards +z; the truck starts on it, facing uphill.
    Truck t(R"(,
        { "name": "Ramp", "position": [0, 8, 200], "rotation": [-15, 0, 0],
          "components": [ { "type": "BoxCollider", "size": [20, 1, 60] } ] })");
    GameObject& ramp = t.at("Ramp");
    auto& body = *t.truck.gameObject().getComponent<Rigidbody>();
    t.truck.transform().setPosition(ramp.transform().transformPoint({0, 0.5f, -20}) +
                                    ramp.transform().up() * 0.8f);
    t.truck.transform().setRotation(ramp.transform().rotation());
    body.setVelocity({0, 0, 0});
    t.stage.advance(0.5);
    ASSERT_EQ(t.truck.wheelsOnGround, 4);
    const float startHeight = t.position().y;

    t.throttle.press();
    t.stage.advance(2.0);
    // 5 u/s^2 of throttle less 9.81 * sin 15 = 2.54 of slope: about 4.9 u/s after 2 s, not 10.
    EXPECT_NEAR(t.truck.speed(), 4.9f, 0.8f);
    EXPECT_GT(t.position().y, startHeight + 0.9f) << "it climbed about 4.9 units up the ramp";

    t.throttle.release();
    t.truck.deceleration = 1;  // rolling resistance below the slope's pull
    t.stage.advance(4.0);
    EXPECT_LT(t.truck.speed(), -0.5f) << "the slope pulls it back once it coasts";
}

TEST(TruckRig, TheSwapHandsTheSharedThrottleFromOneVehicleToTheOther) {
    // The second truck waits kinematic beside the first, on the same pedal.
    Truck t(R"(,
        { "name": "Model_Trucks_Flatbed2", "position": [10, 0.8, 0], "components": [
            { "type": "BoxCollider", "size": [2, 0.8, 4] },
            { "type": "Rigidbody", "mass": 1000, "isKinematic": true },
            { "type": "VehicleController", "onWheels": true, "throttle": "Controlls0",
              "track": 1.6, "wheelBase": 3 } ] })");
    auto& second = t.part<VehicleController>("Model_Trucks_Flatbed2");
    auto& firstBody = *t.truck.gameObject().getComponent<Rigidbody>();
    auto& secondBody = *second.gameObject().getComponent<Rigidbody>();
    t.throttle.press();
    t.stage.advance(1.0);
    EXPECT_GT(t.truck.speed(), 3);
    EXPECT_FALSE(second.driven());
    EXPECT_EQ(second.speed(), 0);
    EXPECT_EQ(second.transform().position().z, 0) << "the waiting truck does not move";

    // The swap: the first one frozen where it is, the second one let go.
    firstBody.setKinematic(true);
    secondBody.setKinematic(false);
    const Vector3 parked = t.position();
    t.stage.advance(2.0);
    EXPECT_FALSE(t.truck.driven());
    EXPECT_EQ(t.truck.speed(), 0);
    EXPECT_NEAR(glm::length(t.position() - parked), 0, 1e-4f) << "frozen, throttle or not";
    EXPECT_TRUE(second.driven());
    EXPECT_GT(second.speed(), 5);
    EXPECT_GT(second.transform().position().z, 3);

    // And back: the first one resumes.
    secondBody.setKinematic(true);
    firstBody.setKinematic(false);
    t.stage.advance(2.0);
    EXPECT_GT(t.truck.speed(), 5);
    EXPECT_GT(t.position().z, parked.z + 3);
}

TEST(TruckRig, OffItsWheelsAKinematicBodyIsCarriedAlongByItsTransform) {
    Site s(R"(,
        { "name": "PlayerTruck", "components": [
            { "type": "VehicleController", "throttle": "Controlls0" },
            { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] })");
    auto& truck = s.part<VehicleController>("PlayerTruck");
    s.button("Controlls0").press();
    s.stage.advance(2.0);
    EXPECT_TRUE(truck.driven());
    EXPECT_NEAR(truck.speed(), 16, 0.2f);
    EXPECT_GT(truck.transform().position().z, 10);
}

// The crane: a kinematic tower, a six-unit arm slewing about its upright hinge, and a hook on a
// spring rope from the arm's tip.
const std::string kCrane = R"(,
    { "name": "Excavator1", "position": [0, 5, 0], "components": [
        { "type": "BoxCollider", "size": [0.6, 1, 0.6] },
        { "type": "Rigidbody", "isKinematic": true } ] },
    { "name": "tRod", "position": [3.5, 5, 0], "components": [
        { "type": "BoxCollider", "size": [6, 0.4, 0.4] },
        { "type": "Rigidbody", "mass": 50 },
        { "type": "HingeJoint", "connectedBody": "Excavator1", "anchor": [-3.5, 0, 0],
          "axis": [0, 1, 0], "useLimits": true, "lowerLimit": -90, "upperLimit": 90 },
        { "type": "VehicleArm", "joint": "tRod", "raiseButton": "btn1", "lowerButton": "btn2",
          "speed": 30 } ],
      "children": [ { "name": "Tip", "position": [2.5, 0, 0] } ] },
    { "name": "huk", "position": [6, 3, 0], "components": [
        { "type": "SphereCollider", "radius": 0.3 },
        { "type": "Rigidbody", "mass": 1 },
        { "type": "SpringJoint", "connectedBody": "tRod", "stiffness": [100, 100, 100],
          "damping": [2, 2, 2] },
        { "type": "CraneHook", "ropeTop": "tRod/Tip" } ] })";

TEST(CraneRig, TheArmSlewsWithItsButtonsUpToItsLimitAndTheHookHangsUnderItsTip) {
    Site s(kCrane);
    auto& arm = s.part<VehicleArm>("tRod");
    auto& hook = s.part<CraneHook>("huk");
    s.stage.advance(2.0);
    EXPECT_NEAR(arm.angle, 0, 1) << "it holds still unasked";
    // Its weight on the rope stretches the spring a little: it hangs below where it was hung.
    EXPECT_GT(hook.drop, 2.02f);
    EXPECT_LT(hook.drop, 2.3f);

    s.button("btn1").press();
    s.stage.advance(2.0);
    EXPECT_NEAR(arm.angle, 56, 6) << "30 degrees a second once the motor has it going";
    s.button("btn1").release();
    s.stage.advance(1.0);
    const float held = arm.angle;
    s.stage.advance(1.0);
    EXPECT_NEAR(arm.angle, held, 1) << "it stays where the button left it";

    s.button("btn1").press();
    s.stage.advance(3.0);
    EXPECT_NEAR(arm.angle, 90, 2) << "its limit stops it";
    s.button("btn1").release();
    s.stage.advance(3.0);  // the hook swings out and settles
    const Vector3 tip = s.at("Tip").transform().position();
    const Vector3 at = s.at("huk").transform().position();
    EXPECT_NEAR(tip.x, 0, 0.3f) << "slewed a quarter turn about +y, the tip points to -z";
    EXPECT_NEAR(tip.z, -6, 0.3f);
    EXPECT_NEAR(at.x, tip.x, 0.3f) << "the hook hangs under the tip";
    EXPECT_NEAR(at.z, tip.z, 0.3f);
    EXPECT_GT(hook.drop, 1.8f);
    EXPECT_NEAR(hook.height, tip.y - hook.drop, 1e-4f);

    s.button("btn2").press();  // and back the other way
    s.stage.advance(1.0);
    EXPECT_NEAR(arm.angle, 64, 6);
}

// A lifter on its wheels with a fork on the front that slides up its mast, a load on the fork.
const std::string kLifter = R"(,
    { "name": "Lifter", "position": [0, 0.8, 0], "components": [
        { "type": "BoxCollider", "size": [2, 0.8, 3] },
        { "type": "Rigidbody", "mass": 1000 },
        { "type": "VehicleController", "onWheels": true, "throttle": "Controlls0", "track": 1.6,
          "wheelBase": 2.4 } ],
      "children": [ { "name": "Fork", "position": [0, -0.2, 2.5], "components": [
        { "type": "BoxCollider", "size": [1.6, 0.1, 1.6] },
        { "type": "Rigidbody", "isKinematic": true },
        { "type": "ForkLift", "vehicle": "Lifter", "raiseButton": "btn3", "lowerButton": "btn4",
          "speed": 1, "highest": 2 } ] } ] },
    { "name": "cont", "position": [0, 0.9, 2.5], "components": [
        { "type": "BoxCollider", "size": [1, 0.5, 1] },
        { "type": "Rigidbody", "mass": 20 } ] })";

TEST(LifterRig, TheForkRisesWithItsLoadAndStopsAtItsLimit) {
    Site s(kLifter);
    auto& fork = s.part<ForkLift>("Fork");
    s.stage.advance(1.0);
    const float forkStart = s.at("Fork").transform().position().y;
    const float loadStart = s.at("cont").transform().position().y;

    s.button("btn3").press();
    s.stage.advance(1.0);
    EXPECT_NEAR(fork.height, 1, 0.05f);
    EXPECT_NEAR(s.at("Fork").transform().position().y - forkStart, 1, 0.1f);
    EXPECT_NEAR(s.at("cont").transform().position().y - loadStart, 1, 0.15f) << "load lifted";

    s.stage.advance(3.0);
    EXPECT_FLOAT_EQ(fork.height, 2) << "stops at the top of its mast";
    EXPECT_NEAR(s.at("Fork").transform().position().y - forkStart, 2, 0.1f);
    s.button("btn3").release();

    s.button("btn4").press();
    s.stage.advance(5.0);
    EXPECT_FLOAT_EQ(fork.height, 0) << "and at the bottom";

    // Swapped out, the fork does not answer its buttons.
    s.at("Lifter").getComponent<Rigidbody>()->setKinematic(true);
    s.button("btn4").release();
    s.button("btn3").press();
    s.stage.advance(1.0);
    EXPECT_FLOAT_EQ(fork.height, 0);
}

// An excavator: the arm "Hand" on a hinge across the body, the bucket "Hand2" on the arm.
const std::string kExcavator = R"(,
    { "name": "Excavator", "position": [0, 0.8, 0], "components": [
        { "type": "BoxCollider", "size": [2.4, 0.8, 3] },
        { "type": "Rigidbody", "mass": 3000 },
        { "type": "VehicleController", "onWheels": true, "throttle": "Controlls0", "track": 2, "wheelBase": 2.4 } ] },
    { "name": "Hand", "position": [0, 2.5, 3], "components": [
        { "type": "BoxCollider", "size": [0.3, 0.3, 3] },
        { "type": "Rigidbody", "mass": 20 },
        { "type": "HingeJoint", "connectedBody": "Excavator", "anchor": [0, 0, -1.5],
          "axis": [-1, 0, 0], "useLimits": true, "lowerLimit": -30, "upperLimit": 45 },
        { "type": "VehicleArm", "joint": "Hand", "vehicle": "Excavator", "raiseButton": "btn1",
          "lowerButton": "btn2", "speed": 30, "strength": 3000 } ] },
    { "name": "Hand2", "position": [0, 2.5, 5.1], "components": [
        { "type": "BoxCollider", "size": [0.8, 0.3, 1] },
        { "type": "Rigidbody", "mass": 5 },
        { "type": "HingeJoint", "connectedBody": "Hand", "anchor": [0, 0, -0.6],
          "axis": [-1, 0, 0], "useLimits": true, "lowerLimit": -60, "upperLimit": 60 },
        { "type": "VehicleArm", "joint": "Hand2", "vehicle": "Excavator", "raiseButton": "btn3",
          "lowerButton": "btn4", "speed": 45 } ] })";

TEST(ExcavatorRig, ArmAndBucketMoveWithTheirButtonsWithinTheirLimits) {
    Site s(kExcavator);
    auto& arm = s.part<VehicleArm>("Hand");
    auto& bucket = s.part<VehicleArm>("Hand2");
    s.stage.advance(1.0);
    EXPECT_NEAR(arm.angle, 0, 2) << "the motor holds the arm up against its weight";

    // About -x, a positive angle lifts the far end.
    s.button("btn2").press();
    s.stage.advance(0.5);
    EXPECT_NEAR(arm.angle, -15, 4);
    s.stage.advance(2.0);
    EXPECT_NEAR(arm.angle, -30, 2) << "at its limit";
    EXPECT_LT(s.at("Hand").transform().transformPoint({0, 0, 1.5f}).y, 1.2f) << "its end lowered";
    s.button("btn2").release();
    s.button("btn1").press();
    s.stage.advance(4.0);
    EXPECT_NEAR(arm.angle, 45, 2);
    EXPECT_GT(s.at("Hand").transform().transformPoint({0, 0, 1.5f}).y, 4.3f) << "and raised";
    s.button("btn1").release();

    s.button("btn4").press();
    s.stage.advance(3.0);
    EXPECT_NEAR(bucket.angle, -60, 2);
    s.button("btn4").release();
    s.button("btn3").press();
    s.stage.advance(4.0);
    EXPECT_NEAR(bucket.angle, 60, 2);
    s.button("btn3").release();

    // Swapped out, the arm holds where it is whatever is pressed.
    s.at("Excavator").getComponent<Rigidbody>()->setKinematic(true);
    s.button("btn2").press();
    s.stage.advance(1.0);
    EXPECT_NEAR(arm.angle, 45, 2);
    s.at("Excavator").getComponent<Rigidbody>()->setKinematic(false);
    s.stage.advance(1.0);
    EXPECT_LT(arm.angle, 30) << "back in control, it answers again";
}

// The arm pads of a lifter (its fork on up and down) and of a crane waiting off stage (its arm on
// left and right); the label is no pad.
const std::string kPads = R"(,
    { "name": "Canvas", "children": [
        { "name": "Pads", "active": false, "components": [ { "type": "ArmPadSet" } ], "children": [
            { "name": "up", "components": [ { "type": "ThrottleButton" } ] },
            { "name": "down", "components": [ { "type": "ThrottleButton" } ] },
            { "name": "left", "components": [ { "type": "ThrottleButton" } ] },
            { "name": "right", "components": [ { "type": "ThrottleButton" } ] },
            { "name": "label" } ] } ] },
    { "name": "Fork", "components": [
        { "type": "ForkLift", "raiseButton": "Canvas/Pads/up", "lowerButton": "Canvas/Pads/down" } ] },
    { "name": "Site", "children": [
        { "name": "Crane", "active": false, "components": [
            { "type": "VehicleArm", "raiseButton": "Canvas/Pads/left", "lowerButton": "Canvas/Pads/right" } ] } ] })";

TEST(ArmPads, ShowOnlyThePadsAnArmOfTheLevelReads) {
    Site s(kPads);
    GameObject& pads = *s.at("Canvas").children().front();
    const auto shown = [&] {
        std::string out;
        for (const auto& pad : pads.children())
            if (pad->activeSelf()) out += pad->name() + " ";
        return out;
    };
    pads.setActive(true);
    EXPECT_EQ(shown(), "up down label ") << "sorted as they come on screen";

    s.at("Site").children().front()->setActive(true);
    s.stage.advance(0.1);
    EXPECT_EQ(shown(), "up down left right label ");

    s.part<ForkLift>("Fork").setEnabled(false);
    s.stage.advance(0.1);
    EXPECT_EQ(shown(), "left right label ");
}

}  // namespace
