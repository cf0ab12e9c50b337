/*
 * Drives a truck in simulated time and compares its speed, position and heading with values worked
 * out by hand. The throttle is a separate on-screen button the controller points to, and the tests
 * work it directly or through keyboard input. Effects appear only once the stage advances, so each
 * change is followed by some frames before the check.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/testing/stage.h"

namespace {

using engine::ThrottleButton;
using engine::VehicleController;
using engine::testing::Stage;

// The stage is declared first because both references are initialised from objects it creates.
struct Truck {
    Stage stage;
    ThrottleButton& throttle = stage.create("Controlls0").addComponent<ThrottleButton>();
    VehicleController& truck = stage.create("Truck").addComponent<VehicleController>();
    Truck() {
        truck.throttle = &throttle;
        // The expected speeds below follow from these four rates, so changing one means
        // recalculating them.
        truck.maxSpeed = 10;
        truck.acceleration = 5;
        truck.deceleration = 2;
        truck.brakeDeceleration = 20;
    }
    float z() const { return truck.transform().position().z; }
};

TEST(VehicleController, ThrottleDrivesUpToTopSpeedAndReleasingCoasts) {
    Truck t;
    t.stage.advance(1.0);
    EXPECT_EQ(t.truck.speed(), 0);  // nobody pressed

    t.throttle.press();
    t.stage.advance(1.0);
    // One second at 5 per second gives speed 5 and a distance of 5 / 2 = 2.5.
    EXPECT_NEAR(t.truck.speed(), 5, 0.1);
    EXPECT_NEAR(t.z(), 2.5, 0.1);  // along its forward axis
    // Three more seconds would reach 20, so the limit of 10 applies.
    t.stage.advance(3.0);
    EXPECT_FLOAT_EQ(t.truck.speed(), 10);

    t.throttle.pressed = false;  // the race releases the player's throttle on a win
    t.stage.advance(1.0);
    EXPECT_NEAR(t.truck.speed(), 8, 0.1);
    // Coasting at 2 per second would take off 20, but speed stops at 0 and does not turn negative.
    t.stage.advance(10.0);
    EXPECT_EQ(t.truck.speed(), 0);
}

TEST(VehicleController, TheKeysHoldTheThrottleBrakeAndSteering) {
    Truck t;
    t.stage.input().press("UpArrow");
    t.stage.input().press("D");
    t.stage.advance(1.0);
    EXPECT_TRUE(t.throttle.pressed);
    EXPECT_FLOAT_EQ(t.truck.steering, 1);
    EXPECT_GT(t.truck.speed(), 4);
    t.stage.input().release("UpArrow");
    t.stage.input().release("D");
    t.stage.input().press("S");
    t.stage.frames(2);
    EXPECT_FALSE(t.throttle.pressed);
    EXPECT_FLOAT_EQ(t.truck.steering, 0);
    EXPECT_TRUE(t.truck.brake);
    t.stage.input().release("S");
    t.stage.frames(2);
    EXPECT_FALSE(t.truck.brake);
    // Without keys, the on-screen throttle keeps its own state.
    t.throttle.press();
    t.stage.advance(0.5);
    EXPECT_TRUE(t.throttle.pressed);
}

TEST(VehicleController, BrakeAndDisabledControlOverrideTheThrottle) {
    Truck t;
    t.throttle.press();
    t.stage.advance(2.0);
    t.truck.brake = true;
    // From top speed 10, braking takes off 20 * 0.25 = 5 while the throttle is still held.
    t.stage.advance(0.25);
    EXPECT_NEAR(t.truck.speed(), 5, 0.1);
    t.truck.brake = false;

    t.truck.disableControl();
    const float before = t.truck.speed();
    t.stage.advance(1.0);
    EXPECT_NEAR(t.truck.speed(), before - 2, 0.1);  // coasting although the throttle is held
    t.truck.enableControl();
    t.stage.advance(1.0);
    // The throttle was held throughout, so control resumes at once: 2 lost while coasting, then 5
    // gained, makes 3.
    EXPECT_NEAR(t.truck.speed(), before + 3, 0.1);
}

TEST(VehicleController, SteeringTurnsOnlyWhileMoving) {
    Truck t;
    t.truck.steering = 1;
    t.stage.advance(1.0);
    EXPECT_NEAR(t.truck.transform().eulerAngles().y, 0, 1e-3);
    t.throttle.press();
    t.stage.advance(1.0);
    EXPECT_GT(t.truck.transform().eulerAngles().y, 1);
    EXPECT_GT(t.truck.transform().position().x, 0);  // turned right, drifting to +x
}

}  // namespace
