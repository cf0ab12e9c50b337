#pragma once
// A bicycle and its destination, both cyclePick objects. The player walking into the bicycle
// (with `nextActive` false) mounts it behind the fade: 2 s in, the character that walked in and
// the main camera go, `ride` (the bicycle with the character on it, which the drive controls
// steer) shows, and the bicycle object switches itself off, which shows `nextDest`. Any
// other arrival (a body whose root is not tagged "Player", such as the ridden bicycle reaching
// the destination, or anyone once the bicycle is taken) stops the arriving body and wins the
// level.
//
// `nextDest` is shown only when the bicycle object itself is switched off: an area root hidden
// around it (the player entering a building) leaves the destination as it was.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class collisionDetector;
class trackGameObjects;

class cyclePick : public engine::Behaviour {
    FIREBELL_TYPE(cyclePick)
  public:
    /// Shown when this object is switched off (the destination); set in the scene, may be empty.
    engine::Ref<engine::GameObject> nextDest;
    /// The ridden bicycle, shown at the mount; set in the scene, may be empty.
    engine::Ref<engine::GameObject> ride;
    /// The level-completion component, found when created.
    engine::Ref<collisionDetector> levelWinScript;
    /// The level controller, found when created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDisable() override;

  private:
    engine::Routine mount(engine::Ref<engine::GameObject> rider);
    void arrive(engine::Collider& other);

    FaultLog faults_;
};

}  // namespace firebell
