#pragma once
// A target of the throwing levels. Each ball that hits it plays its "hit" reaction and counts;
// at its last hit it plays "dead" and loses its box collider (its hit volume), so it takes no
// more hits. In level 11 the fifth hit wins the level; elsewhere the second hit fells it and it
// counts in `enemiesCount`, and the felling that brings the count to the level table's
// `felledToWin` runs the goal check.
#include "engine/core/component.h"
#include "engine/physics/collision.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

class enemyController : public engine::Behaviour {
    FIREBELL_TYPE(enemyController)
  public:
    /// Balls that have hit this target; 0 when created.
    int counter = 0;
    /// The target has fallen at its last hit; false when created.
    bool fallen = false;
    /// The level controller, found when created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onCollisionEnter(const engine::Collision& other) override;

  private:
    void react(const char* trigger);
    void fall();
    void felled();

    FaultLog faults_;
};

}  // namespace firebell
