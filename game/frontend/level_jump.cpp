/*
 * The entering collider is ignored, so trigger and button share one path: jump() passes the
 * current `levelName` to screen::loadScene.
 */
#include "game/frontend/level_jump.h"

#include "game/frontend/screen.h"

namespace firebell {

void LevelJump::onTriggerEnter(engine::Collider&) {
    jump();
}

void LevelJump::jump() {
    screen::loadScene(*this, levelName);
}

void LevelJump::describe(engine::Describe<LevelJump>& d) {
    d.field("levelName", &LevelJump::levelName);
    d.op("jump", &LevelJump::jump);
}
FIREBELL_COMPONENT(LevelJump)

}  // namespace firebell
