#pragma once
// Guidance markers that bob or pulse for ever: each asks the tweens for one looping tween of its
// own object when it starts (pointArrow: of a named object, every frame) and leaves the rest to
// them.
#include <string>

#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

/// The local axis a marker bobs along.
enum class posAxis { x = 0, y = 1, z = 2 };

/// Bobs its object along a local axis to `value` and back, 0.8 s each way.
class arrowPointLeft : public engine::Behaviour {
    FIREBELL_TYPE(arrowPointLeft)
  public:
    /// Target coordinate of the bob, in the parent's units.
    float value = 0;
    /// Local axis of the bob (x by default).
    posAxis objectAxis = posAxis::x;

    void start() override;
};

/// Bobs its object along local x to 2.95 and back, 0.8 s each way.
class arrowPointRight : public engine::Behaviour {
    FIREBELL_TYPE(arrowPointRight)
  public:
    void start() override;
};

/// Bobs its object along local y to `y` and back, 1.5 s each way.
class arroweffect2 : public engine::Behaviour {
    FIREBELL_TYPE(arroweffect2)
  public:
    /// Target local y of the bob.
    float y = 0;

    void start() override;
};

/// Keeps the object named `name` bobbing along local y to -15 and back, 0.8 s each way. The
/// request is repeated every frame; the tweens drop a repeat of the running loop, so a marker
/// shown late (or found again after a scene change) picks the bob up at once.
class pointArrow : public engine::Behaviour {
    FIREBELL_TYPE(pointArrow)
  public:
    /// Name of the scene object to bob.
    std::string name;

    void update() override;

  private:
    FaultLog faults_;
};

/// Pulses its object's width and height to 0.025 and back, 0.5 s each way, elastic.
class scaleArrow : public engine::Behaviour {
    FIREBELL_TYPE(scaleArrow)
  public:
    void start() override;
};

}  // namespace firebell
