/*
 * Counts ball hits on a throwing target and drops it at the hit number its level asks for. A
 * collision goes through react and the counter, then splits: the limited-throw level goes straight
 * to the win, while other levels go through fall into felled, which adds to the shared
 * enemiesCount and may run the goal check. Escape points read the fallen flag that is set here.
 */
#include "game/missions/school/enemy_controller.h"

#include "engine/core/runtime.h"
#include "engine/core/saturating.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"
#include "game/level/level_table.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/school_levels.h"
#include "game/state/game_manager.h"

namespace firebell {

void enemyController::awake() {
    counter = 0;
    fallen = false;
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void enemyController::onCollisionEnter(const engine::Collision& other) {
    if (!other.gameObject->compareTag("ball")) return;
    react("hit");
    ++counter;
    // This branch returns on every path, so a target in the limited-throw level never adds to
    // enemiesCount.
    if (storedLevel(runtime()) == kLimitedThrowLevel) {
        if (counter != kLimitedThrowHits) return;
        fall();
        if (mainScript && mainScript->levelWinScript)
            mainScript->levelWinScript->showLevelCompleted();
        else
            faults_.report(*this, "enemyController: the level has no collisionDetector");
        return;
    }
    if (counter != kHitsToFell) return;
    fall();
    felled();
}

void enemyController::react(const char* trigger) {
    // The controller usually sits on the character's model, a child of the target.
    if (auto* animator = gameObject().getComponentInChildren<engine::Animator>(true))
        animator->setTrigger(trigger);
    else
        faults_.report(*this, "enemyController: no Animator on the target");
}

void enemyController::fall() {
    react("dead");
    fallen = true;
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) runtime().destroy(*box);
}

void enemyController::felled() {
    GameManager& game = GameManager::Instance(runtime());
    engine::countUp(game.enemiesCount);
    const std::optional<int> toWin = playedLevelRules(runtime()).felledToWin;
    // Equality runs the check at one felling only: with felledToWin at 3, the counts 1 and 2 do
    // nothing, 3 runs it and 4 would not. A level without a value just counts.
    if (toWin && game.enemiesCount == *toWin) runGoalCheck(*this, mainScript.get(), faults_);
}

void enemyController::describe(engine::Describe<enemyController>& d) {
    d.field("counter", &enemyController::counter);
    d.field("fallen", &enemyController::fallen);
    d.field("mainScript", &enemyController::mainScript);
}
FIREBELL_COMPONENT(enemyController)

}  // namespace firebell
