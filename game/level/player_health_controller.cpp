/*
 * Turns hits on the player into a lost level. Particle hits take health through the character
 * controller and then run the death test, while contact with an "Enemy" object runs the test
 * alone. At zero health the test stops the animation and schedules `gameOver`, which passes the
 * loss to the trackGameObjects found in `start`; without that controller it reports a fault
 * instead.
 */
#include "game/level/player_health_controller.h"

#include "engine/kits/character.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"
#include "game/level/hud_tweens.h"
#include "game/level/track_game_objects.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr float kHudAwaySeconds = 0.1f;
constexpr float kGameOverDelay = 2;
}  // namespace

float PlayerHealthController::healthValue = 100;

float PlayerHealthController::getHealth() {
    return healthValue;
}

void PlayerHealthController::start() {
    GameManager::Instance(runtime()).healthValue = healthValue;
    count = 0;
    winingScript = runtime().findObjectOfType<collisionDetector>();
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void PlayerHealthController::onParticleCollision(engine::GameObject&) {
    count += 1;
    // With no character controller the hit is only counted: nothing is subtracted from
    // `healthValue`, which `health` then falls back to.
    if (auto* character = gameObject().getComponentInParent<engine::CharacterController>())
        character->takeDamage(hitDamage);
    deathTest();
}

void PlayerHealthController::onCollisionEnter(const engine::Collision& collision) {
    if (collision.collider->gameObject().compareTag("Enemy")) deathTest();
}

float PlayerHealthController::health() const {
    if (auto* character = gameObject().getComponentInParent<engine::CharacterController>())
        return character->currentHealth;
    return getHealth();
}

void PlayerHealthController::deathTest() {
    // Only a player without health left fails: an enemy touching a healthy player is no loss.
    if (health() > 0) return;
    if (auto* animator = gameObject().getComponentInChildren<engine::Animator>(true))
        animator->setEnabled(false);
    if (!mainScript) {
        faults_.report(*this, "PlayerHealthController: no trackGameObjects in the scene");
        return;
    }
    const bool won = winingScript && winingScript->gameWin;
    // A death during a pause is dropped here, not queued; the next particle hit or enemy contact
    // runs the test again.
    if (mainScript->crashed || mainScript->pause || won || once) return;
    hud::slideY(*this, faults_, hud::pauseButton, {.y = hud::awayY, .duration = kHudAwaySeconds});
    // Further hits during the 2 s wait get this far too; the check keeps them from scheduling a
    // second loss.
    if (!isInvoking("gameOver")) invoke("gameOver", kGameOverDelay);
}

void PlayerHealthController::gameOver() {
    once = true;
    if (!mainScript) return;
    // Must come before `GameOver`: it selects the crash panel and keeps the level clock from
    // failing the level as well.
    mainScript->crashed = true;
    mainScript->GameOver();
}

void PlayerHealthController::describe(engine::Describe<PlayerHealthController>& d) {
    using T = PlayerHealthController;
    d.field("count", &T::count);
    d.field("hitDamage", &T::hitDamage);
    d.field("winingScript", &T::winingScript);
    d.field("mainScript", &T::mainScript);
    d.field("once", &T::once);
    d.op("gameOver", &T::gameOver);
}
FIREBELL_COMPONENT(PlayerHealthController)

}  // namespace firebell
