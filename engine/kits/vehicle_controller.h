#pragma once
// Vehicles driven from on-screen controls (trucks, the excavator, the lifter, the runner's pony).
// The throttle is its own component on the control set's object, so the game can press and
// release it (the runner presses it for the player) while the touch input does the same.
// Movement is along the vehicle's forward axis on its transform; there is no wheel physics.
#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine {

/// The on-screen throttle pedal: only its pressed state, which the vehicle reads every frame.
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
    /// Current forward speed in units per second (0..maxSpeed).
    float currentSpeed = 0;

    /// The current speed, in the units the vehicle reports (units per second).
    float speed() const { return currentSpeed; }
    bool throttlePressed() const { return throttle && throttle->pressed; }
    void enableControl() { controlEnabled = true; }
    void disableControl() { controlEnabled = false; }
    /// Stands the vehicle still at once (respawns, cut scenes).
    void stopNow() { currentSpeed = 0; }

    /// Also driven by the keyboard: W or the up arrow holds the throttle, S or down the brake,
    /// A/D or left/right steer.
    void update() override;

  private:
    void readKeys();
};

}  // namespace engine
