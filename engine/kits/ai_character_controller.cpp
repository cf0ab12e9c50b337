/*
 * Times recovery from the last hit that counted and runs the game's rules ahead of the death check
 * in every update, so a rule sees health at 0 before the built-in death does.
 */
#include "engine/kits/ai_character_controller.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

void AICharacterController::describe(Describe<AICharacterController>& d) {
    d.inherit<CharacterController>();
    d.field("recoveryRate", &AICharacterController::recoveryRate);
    d.field("recoveryDelay", &AICharacterController::recoveryDelay);
}
FIREBELL_COMPONENT(AICharacterController)

void AICharacterController::addRecoveryRule(RecoveryRule rule) {
    rules_.push_back(std::move(rule));
}

void AICharacterController::takeDamage(float amount) {
    // Repeats the base class's test so that an ignored hit does not restart the recovery delay.
    if (isDead || amount <= 0) return;
    CharacterController::takeDamage(amount);
    if (live()) lastDamageTime_ = runtime().time().time;
}

void AICharacterController::update() {
    recoveryStep(runtime().time().deltaTime);
}

void AICharacterController::recoveryStep(float dt) {
    for (size_t i = 0; i < rules_.size(); ++i)
        rules_[i](*this);
    if (isDead) return;
    if (currentHealth <= 0) {
        die();
        return;
    }
    // With a delay of 2, a hit at 10 s holds recovery until 12 s. The initial -1e9 lets a
    // character that was never hit recover at once.
    const bool resting = runtime().time().time - lastDamageTime_ >= recoveryDelay;
    if (resting && recoveryRate > 0)
        currentHealth = std::min(maxHealth, currentHealth + recoveryRate * dt);
}

}  // namespace engine
