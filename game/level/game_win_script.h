#pragma once
// A finish zone: a player body entering its trigger volume wins the level.
#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace firebell {

class collisionDetector;

class gameWinScript : public engine::Behaviour {
    FIREBELL_TYPE(gameWinScript)
  public:
    /// The first completion component in the scene, found when the zone is created.
    engine::Ref<collisionDetector> levelWinScript;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace firebell
