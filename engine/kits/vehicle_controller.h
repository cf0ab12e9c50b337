#pragma once
// Vehicles driven from on-screen controls (trucks, the excavator, the lifter, the runner's pony).
// The throttle is its own component on the control set's object, so the game can press and
// release it (the runner presses it for the player) while the touch input does the same.
//
// A vehicle `onWheels` with a Rigidbody is a chassis on four ray-cast wheels: each wheel is a ray
// down from a corner of the chassis that holds it up on a spring, and only wheels on the ground
// drive, brake and grip. The throttle pushes it, so walls stop it and slopes slow it, and its
// speed is the one its body really has. Its body made kinematic (a vehicle swapped out) ignores
// the controls and stands still until it is dynamic again. Any other vehicle moves along its
// forward axis on its transform, carrying a kinematic body with it if it has one.
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"

namespace engine {

class Input;
class Physics;

class Rigidbody;

/// A held on-screen button: the throttle pedal and the arm buttons. Only its pressed state,
/// which the vehicle or arm reads every frame.
class ThrottleButton : public Behaviour {
    FIREBELL_TYPE(ThrottleButton)
  public:
    /// Held down; set by touch input and by game code.
    bool pressed = false;

    void press() { pressed = true; }
    void release() { pressed = false; }
};

class VehicleController : public Behaviour {
    FIREBELL_TYPE(VehicleController)
  public:
    /// Top speed in units per second; default 20.
    float maxSpeed = 20;
    /// Speed gained per second while the throttle is pressed; default 8.
    float acceleration = 8;
    /// Speed lost per second when coasting; default 4.
    float deceleration = 4;
    /// Speed lost per second while braking; default 20.
    float brakeDeceleration = 20;
    /// Yaw in degrees per second at full steering while moving; default 60.
    float steerSpeed = 60;
    /// The throttle that drives this vehicle; without one it only coasts.
    Ref<ThrottleButton> throttle;
    /// Brake pedal held.
    bool brake = false;
    /// -1 (left) .. 1 (right); set by the steering input.
    float steering = 0;
    /// Whether the player's controls act; a vehicle without control coasts to a stop.
    bool controlEnabled = true;
    /// Current forward speed in units per second: 0..maxSpeed off its wheels; on them, what its
    /// body moves along its forward axis, negative while it rolls back.
    float currentSpeed = 0;

    /// Drives on its wheels through its Rigidbody (see above); default false, moved by its
    /// transform.
    bool onWheels = false;
    // The wheels, for a vehicle on them.
    /// Units between the front and the rear axle; default 3.
    float wheelBase = 3;
    /// Units between the left and the right wheels; default 2.
    float track = 2;
    /// Units from the object's origin down to the ground with the springs unloaded: a wheel
    /// further from the ground than this is off it; default 1.
    float rideHeight = 1;
    /// Spring push per unit the wheel is pressed in, as acceleration per unit (1/s^2); default 40.
    float suspensionStiffness = 40;
    /// Spring damping per unit per second of travel speed (1/s); default 8.
    float suspensionDamping = 8;
    /// Wheels touching the ground after the last physics step (0..4).
    int wheelsOnGround = 0;

    /// The current speed, in the units the vehicle reports (units per second).
    float speed() const { return currentSpeed; }
    bool throttlePressed() const { return throttle && throttle->pressed; }
    void enableControl() { controlEnabled = true; }
    void disableControl() { controlEnabled = false; }
    /// Stands the vehicle still at once (respawns, cut scenes).
    void stopNow();
    /// Whether the player's controls act on it now: control enabled and, on wheels, not swapped
    /// out (its body dynamic). Its arms read this too.
    bool driven() const;

    /// Also driven by the keyboard: W or the up arrow holds the throttle, S or down the brake,
    /// A/D or left/right steer.
    void update() override;
    void fixedUpdate() override;

  private:
    void readKeys();
    Rigidbody* body() const;
    void driveBody(Rigidbody& body, float dt);
    float pedal(float forwardSpeed, float dt) const;

    // Asked for every step and frame: held rather than looked up.
    Held<Input> input_;
    Held<Physics> physics_;
};

}  // namespace engine
