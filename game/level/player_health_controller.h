#pragma once
// The player character's health as the level sees it: particle hits and enemy contacts lead to
// the death test, which, once the player has no health left, stops the animation and loses the
// level 2 s later.
//
// The health that counts is the character controller's own (the one the health bar shows and
// fires burn): each particle hit takes `hitDamage` from it. `healthValue` stays the starting
// health that the shared game state copies; it is the health only of a player without a
// character controller.
#include "engine/core/component.h"
#include "engine/physics/collision.h"
#include "game/level/level_support.h"

namespace firebell {

class collisionDetector;
class trackGameObjects;

class PlayerHealthController : public engine::Behaviour {
    FIREBELL_TYPE(PlayerHealthController)
  public:
    /// Particle hits received; 0 on the first frame.
    int count = 0;
    /// Health each particle hit takes from the character; default 2.
    float hitDamage = 2;
    /// The completion component, found on the first frame.
    engine::Ref<collisionDetector> winingScript;
    /// The level controller, found on the first frame.
    engine::Ref<trackGameObjects> mainScript;
    /// The failure has been triggered.
    bool once = false;

    /// The player's starting health.
    static float healthValue;
    static float getHealth();

    void start() override;
    void onParticleCollision(engine::GameObject& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// Delayed call 2 s after the death test passed: the level is lost.
    void gameOver();

  private:
    void deathTest();
    float health() const;

    FaultLog faults_;
};

}  // namespace firebell
