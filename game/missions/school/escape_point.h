#pragma once
// Where the player takes a collected item to win: the bag, the phone and the medicine levels end
// here. A player walking in while carrying `item` runs the level's goal check (the controller's
// levelComplete with its collider `col`), once; arriving without the item does nothing. The goal
// check wins only when `col` is the player's collider "Colliders", as in the other levels won
// through it.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

class escapePoint : public engine::Behaviour {
    FIREBELL_TYPE(escapePoint)
  public:
    /// The object whose pickup (pickBag, mobilePick or medScript) must be carried; set in the
    /// scene.
    engine::Ref<engine::GameObject> item;
    /// The level controller, found when created.
    engine::Ref<trackGameObjects> mainScript;
    /// The goal check has run (false when created).
    bool reached = false;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    bool itemCarried();

    FaultLog faults_;
};

}  // namespace firebell
