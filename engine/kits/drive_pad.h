#pragma once
// An on-screen control a finger holds: the throttle, the brake, steering left or right, or an
// arm button. It is a UI box (an Image on a canvas) whose object, or whose parent, carries the
// control set's ThrottleButton; it drives every vehicle that throttle drives. Any finger inside
// its box holds it, so a thumb on the throttle and another on a steering pad drive together, and
// a key may hold it too, so the arms (which have no keys of the vehicle's own) work from the
// keyboard. It only writes when its held state changes, so the vehicle's own keys still drive.
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"

namespace engine {

class Input;

class ThrottleButton;

class DrivePad : public Behaviour {
    FIREBELL_TYPE(DrivePad)
  public:
    /// "throttle", "brake", "left" or "right" (default "throttle"); "hold" holds the control
    /// set's ThrottleButton as the throttle does, for the arm buttons a VehicleArm reads.
    std::string role = "throttle";
    /// An engine key name (engine/input/key_names.h) that holds the pad like a finger; empty
    /// for none (default).
    std::string key;
    /// A finger is on the box now (read-only: set each frame from the touches).
    bool held = false;

    void update() override;

  private:
    bool fingerOn() const;
    ThrottleButton* controlSet() const;
    void apply(bool on);

    mutable Held<Input> input_;  // read every frame
};

}  // namespace engine
