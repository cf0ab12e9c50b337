#pragma once
// Markers and props that spin: two looping rotation tweens set up once, and a steady turn made
// every frame.
#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

/// Spins its object (world rotation) three turns backwards at 10 degrees a second, over and over:
/// about y for the object "poniRotCam", about x for any other.
class LoopRotate : public engine::Behaviour {
    FIREBELL_TYPE(LoopRotate)
  public:
    void start() override;
};

/// Spins the stop sign "Stop 3D" (world rotation) three turns about y at 100 degrees a second,
/// over and over.
class rotateStop : public engine::Behaviour {
    FIREBELL_TYPE(rotateStop)
  public:
    void start() override;

  private:
    FaultLog faults_;
};

/// Turns its object about its own z axis at 180 degrees per second of game time.
class RotateScript : public engine::Behaviour {
    FIREBELL_TYPE(RotateScript)
  public:
    void update() override;
};

}  // namespace firebell
