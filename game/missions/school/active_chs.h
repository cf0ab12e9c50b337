#pragma once
// A target of a reveal chain. In the library (level 19) a ball entering its volume of a revealed
// target (one without an environCheck, or whose environCheck is on) takes it out of the chain: it
// loses its box collider, the next target of the chain starts showing with its area, and this one
// disappears. In the other levels a ball on it takes the teacher's marker
// ("TeacherStand") off the mini-map; in the detention escape (level 20) a ball striking its
// body does too. The chain's last target (`endsChain`, no `nextEnemy`) runs the level's goal
// check when a ball reaches it, so the chain itself ends the level.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/level/level_support.h"

namespace firebell {

class activeChs : public engine::Behaviour {
    FIREBELL_TYPE(activeChs)
  public:
    /// The next target of the chain, whose environCheck is enabled; set in the scene.
    engine::Ref<engine::GameObject> nextEnemy;
    /// The last target of the chain: a ball on it runs the goal check; set in the scene,
    /// default false (a target without `nextEnemy` then only says the reference is missing).
    bool endsChain = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& other) override;

  private:
    void revealNext();
    void removeTeacherMarker();

    FaultLog faults_;
};

}  // namespace firebell
