#pragma once
// An on-screen drive control a finger holds: the throttle, the brake, or steering left or right.
// It is a UI box (an Image on a canvas) whose object, or whose parent, carries the control set's
// ThrottleButton; it drives every vehicle that throttle drives. Any finger inside its box holds
// it, so a thumb on the throttle and another on a steering pad drive together. It only writes
// the vehicle's pedals and steering when its held state changes, so the keyboard still drives.
#include <string>

#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine {

class ThrottleButton;

class DrivePad : public Behaviour {
    FIREBELL_TYPE(DrivePad)
  public:
    /// "throttle", "brake", "left" or "right" (default "throttle").
    std::string role = "throttle";
    /// A finger is on the box now (read-only: set each frame from the touches).
    bool held = false;

    void update() override;

  private:
    ThrottleButton* controlSet() const;
    void apply(bool on);
};

}  // namespace engine
