#pragma once
// One-line helpers the levels place: the respawn point, the button-arrow hint, the animation
// events that hide the controller's `Coll`, and two markers with no behaviour of their own.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

/// Puts a player that enters its trigger volume back at the object "Respawn" (rotation kept).
class Respawner : public engine::Behaviour {
    FIREBELL_TYPE(Respawner)
  public:
    /// The respawn point, found when created (and looked for again while it is missing).
    engine::Ref<engine::GameObject> location;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

/// The hint with four on-screen button arrows: the first body to enter its trigger volume (any
/// body) swaps arrow 4 for arrow 1, and 2.5 s later every arrow goes and the hint removes itself.
class showCollider : public engine::Behaviour {
    FIREBELL_TYPE(showCollider)
  public:
    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine hint();
    void showArrow(int number, bool shown);

    bool fired_ = false;
    FaultLog faults_;
};

/// Receives an animation's events: `func2` hides the level controller's `Coll`.
class myAnim : public engine::Behaviour {
    FIREBELL_TYPE(myAnim)
  public:
    void func1() {}
    void func2();

  private:
    FaultLog faults_;
};

/// A marker the scenes carry; it has no behaviour.
class ArrowLookAt : public engine::Behaviour {
    FIREBELL_TYPE(ArrowLookAt)
};

/// A marker the scenes carry; it has no behaviour.
class changeCam : public engine::Behaviour {
    FIREBELL_TYPE(changeCam)
};

}  // namespace firebell
