/*
 * Looks up the completion component once in awake, then has it show the level as completed
 * whenever a player body enters the trigger.
 */
#include "game/level/game_win_script.h"

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"

namespace firebell {

void gameWinScript::awake() {
    levelWinScript = runtime().findObjectOfType<collisionDetector>();
}

void gameWinScript::onTriggerEnter(engine::Collider& other) {
    // The tag is tested on the root object, so a collider on a child of the player counts too.
    if (!other.gameObject().root().compareTag("Player")) return;
    if (!levelWinScript) {
        log("gameWinScript: no collisionDetector in the scene");
        return;
    }
    levelWinScript->showLevelCompleted();
}

void gameWinScript::describe(engine::Describe<gameWinScript>& d) {
    d.field("levelWinScript", &gameWinScript::levelWinScript);
}
FIREBELL_COMPONENT(gameWinScript)

}  // namespace firebell
