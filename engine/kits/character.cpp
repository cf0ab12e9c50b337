/*
 * Keeps health and turns death into a single event: damage only lowers the number, and die() sets
 * the flag and calls the handlers.
 */
#include "engine/kits/character.h"

namespace engine {

void CharacterController::describe(Describe<CharacterController>& d) {
    d.field("maxHealth", &CharacterController::maxHealth);
    d.field("currentHealth", &CharacterController::currentHealth);
    d.field("isDead", &CharacterController::isDead);
    d.op("takeDamage", &CharacterController::takeDamage);
    d.op("die", &CharacterController::die);
}
FIREBELL_COMPONENT(CharacterController)

void CharacterController::awake() {
    // Replaces any currentHealth set before waking.
    currentHealth = maxHealth;
}

void CharacterController::takeDamage(float amount) {
    if (isDead || amount <= 0) return;
    currentHealth -= amount;
}

void CharacterController::die() {
    if (isDead) return;
    // Set before the handlers run, so a handler that calls die() again returns at once instead of
    // recursing. A handler added during the walk is not called for this death.
    isDead = true;
    // A handler may add handlers or destroy the character; walk a copy.
    const auto handlers = deathHandlers_;
    for (const auto& h : handlers)
        h(gameObject());
}

void CharacterController::addDeathHandler(DeathHandler handler) {
    deathHandlers_.push_back(std::move(handler));
}

}  // namespace engine
