/*
 * Resets the part of the shared game state that belongs to one level, and publishes the scene
 * references under their names for the engine. Other components find this one by its type and
 * reach scene objects through its fields; the class itself does no work after `awake`.
 */
#include "game/level/script_variables.h"

#include "engine/reflect/describe.h"
#include "game/state/game_manager.h"

namespace firebell {

void scriptVariables::awake() {
    // The state belongs to the runtime's GameManager, not to this component, so values from an
    // earlier level would otherwise still be set.
    GameManager& game = GameManager::Instance(runtime());
    game.doorName.clear();
    game.doorOpenBool = false;
    game.doorOpenBool1 = false;
    game.doorOpenBool2 = false;
    game.doorOpenBool3 = false;
    game.nextActive = false;
    game.showLevelComplete = false;
    // trackGameObjects clears this flag again in its own `start`.
    game.startWaterThrowing = false;
    game.targetedAreas = 0;
}

void scriptVariables::describe(engine::Describe<scriptVariables>& d) {
    d.field("AnimCam", &scriptVariables::AnimCam);
    d.field("blastParticles", &scriptVariables::blastParticles);
    d.field("cameraPath", &scriptVariables::cameraPath);
    d.field("finalPoint", &scriptVariables::finalPoint);
    d.field("buttons", &scriptVariables::buttons);
    d.field("btns", &scriptVariables::btns);
    d.field("healthBar", &scriptVariables::healthBar);
    d.field("stories", &scriptVariables::stories);
    d.field("levelMission", &scriptVariables::levelMission);
    d.field("levelTracks", &scriptVariables::levelTracks);
    d.field("waterSpray", &scriptVariables::waterSpray);
    d.field("gamePlayCanvas", &scriptVariables::gamePlayCanvas);
    d.field("bloodImg", &scriptVariables::bloodImg);
    d.field("burntMat", &scriptVariables::burntMat);
    d.field("playerMats", &scriptVariables::playerMats);
    d.field("dummyObjects", &scriptVariables::dummyObjects);
    d.field("mainCam", &scriptVariables::mainCam);
    d.field("puzzleObject", &scriptVariables::puzzleObject);
    d.field("doorOpenBtn", &scriptVariables::doorOpenBtn);
}
FIREBELL_COMPONENT(scriptVariables)

}  // namespace firebell
