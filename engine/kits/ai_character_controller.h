#pragma once
// A computer-driven character's health: it recovers health over time while it lives, and its
// recovery step runs every frame while it is active. The game adds its own rules to that step
// (what an enemy's or a companion's death means for the level); a rule runs before the built-in
// step and may kill the character itself:
//
//     ai.addRecoveryRule([](engine::AICharacterController& c) {
//         if (c.currentHealth <= 0 && !c.isDead) { /* the game's reaction */ c.die(); }
//     });
//
// The built-in step then recovers a living character, or kills one whose health is 0 or below.
#include <functional>
#include <vector>

#include "engine/kits/character.h"

namespace engine {

class AICharacterController : public CharacterController {
    FIREBELL_TYPE(AICharacterController)
  public:
    /// Health regained per second of game time while alive; default 0 (no recovery).
    float recoveryRate = 0;
    /// Seconds of game time after the last damage before recovery begins; default 2.
    float recoveryDelay = 2;

    /// A game rule run at each recovery step, before the built-in step.
    using RecoveryRule = std::function<void(AICharacterController&)>;
    void addRecoveryRule(RecoveryRule rule);

    /// As for every character, and remembers when, to hold recovery back.
    void takeDamage(float amount) override;

    void update() override;

  private:
    void recoveryStep(float dt);

    std::vector<RecoveryRule> rules_;
    double lastDamageTime_ = -1e9;
};

}  // namespace engine
