/*
 * Turns an upward swipe or the Space key into a jump by setting the body's upward speed. update
 * polls both inputs and calls pJump, which sets jump as a lock; the delayed reIniTJump opens it
 * again.
 */
#include "game/modes/race/player_jump.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "game/modes/race/race_support.h"
#include "game/modes/race/swipe.h"

namespace firebell {

namespace {
constexpr float kJumpCoolDown = 1.5f;
}  // namespace

void playerJump::update() {
    const engine::Input* in = runtime().service<engine::Input>();
    const bool swiped = swipeControlls && swipeControlls->SwipeUp();
    if (swiped || (in && in->getKeyDown("Space"))) pJump();
}

void playerJump::pJump() {
    if (jump) return;
    race::playSound(*this, faults_, "jumpSound");
    jump = true;
    invoke("reIniTJump", kJumpCoolDown);
    // Velocity does not move a kinematic body, so it is left alone, though the sound and the
    // cool-down have already begun.
    if (auto* body = gameObject().getComponent<engine::Rigidbody>(); body && !body->isKinematic()) {
        engine::Vector3 v = body->velocity();
        // Only the upward part is replaced: the mount keeps its running speed, and a fall in
        // progress does not weaken the jump.
        v.y = jumpSpeed;
        body->setVelocity(v);
    }
}

void playerJump::reIniTJump() {
    jump = false;
}

void playerJump::describe(engine::Describe<playerJump>& d) {
    d.field("swipeControlls", &playerJump::swipeControlls);
    d.field("jumpSpeed", &playerJump::jumpSpeed);
    d.op("pJump", &playerJump::pJump);
    d.op("reIniTJump", &playerJump::reIniTJump);
}
FIREBELL_COMPONENT(playerJump)

}  // namespace firebell
