#pragma once
// A dig point of the excavator levels ("point1" to "point4"): driving the excavator in stands it
// still behind a fade, then sets it down at the point's spot with the arm in the digging pose,
// hands the controls back and removes the point.
//
// Rules beyond the plain sequence:
// - The excavator drives on after a dig: it is physical again and its controls are back once
//   it stands at the spot (it would otherwise stay frozen at the first point).
// - Its throttle is let go when the controls hide, so it does not drive on through the fade.
// - The point that completes the scene's digging (no other dig point left to dig) wins the level
//   through the goal check.
// - A point digs once: an entry while its dig plays changes nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

class diggingProcess : public engine::Behaviour {
    FIREBELL_TYPE(diggingProcess)
  public:
    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// The object `name` gets local position `position` and local Euler angles `rotation`.
    void moveCar(const std::string& name, const engine::Vector3& position,
                 const engine::Vector3& rotation);
    /// Removes the dig point.
    void desObj();

  private:
    engine::Routine dig(engine::Ref<engine::Collider> vehicle);
    bool allDug() const;

    engine::Ref<trackGameObjects> tObj;
    bool dug_ = false;
    FaultLog faults_;
};

}  // namespace firebell
