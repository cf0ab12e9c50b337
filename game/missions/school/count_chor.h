#pragma once
// The catch body of a fleeing pupil. The first touch of a body tagged "Player" catches the
// pupil: the game runs at 0.3 for a moment, the catch counts in `countChors`, the pupil's marker
// leaves the mini-map and the pupil drops (as a limp body, in the carried layout); when the
// slow motion ends the pupil's run stops and the game runs at 1 again. The catch that brings the
// count to the level's target runs the goal check.
//
// Layouts: in level 3 this object runs the path itself and its child 0 is the marker; in every
// other level a carrier G runs the path, G's child 0 is the marker, and this object sits on a
// child P of G whose child 1 is the pupil's model (with DisableRagdoll).
#include "engine/core/component.h"
#include "engine/physics/collision.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

class CountChor : public engine::Behaviour {
    FIREBELL_TYPE(CountChor)
  public:
    /// This pupil has been caught.
    bool one = false;
    /// The caught pupil's model (carried layout).
    engine::Ref<engine::GameObject> temp;
    /// The level controller, found when created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onCollisionEnter(const engine::Collision& other) override;

    /// Delayed call 1 s after a catch in the simple layout: the run stops, normal speed.
    void corctsecTime();
    /// Delayed call 1.5 s after a catch in the carried layout: the carrier stops and lies the
    /// pupil down along its heading, normal speed.
    void correctTimeScle();

  private:
    void catchAlone();
    void catchCarried();
    void refreshMap();
    void stopRun(engine::GameObject* runner);

    FaultLog faults_;
};

}  // namespace firebell
