#pragma once
// Where the player takes a collected item to win: the bag, the phone and the medicine levels end
// here, and the detention escape, whose way out counts only once its teacher is down. A player
// walking in while carrying `item` (when set) with `felled` fallen (when set) runs the level's
// goal check (the controller's levelComplete with its collider `col`), once; arriving before
// that does nothing. The goal
// check wins only when `col` is the player's collider "Colliders", as in the other levels won
// through it.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class enemyController;
class trackGameObjects;

class escapePoint : public engine::Behaviour {
    FIREBELL_TYPE(escapePoint)
  public:
    /// The object whose pickup (pickBag, mobilePick or medScript) must be carried; set in the
    /// scene.
    engine::Ref<engine::GameObject> item;
    /// A target that must have fallen before the escape counts; set in the scene, may be empty.
    engine::Ref<enemyController> felled;
    /// The level controller, found when created.
    engine::Ref<trackGameObjects> mainScript;
    /// The goal check has run (false when created).
    bool reached = false;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    bool itemCarried();
    bool ready();

    FaultLog faults_;
};

}  // namespace firebell
