/*
 * Raises a rival's navigation agent when it enters a trigger and lowers it after it leaves, by
 * changing the agent's base offset a little each frame. Entry and exit start separate routines,
 * both built on moveOffset. The lock on the rival's enemyJumpHandler is set on entry and cleared
 * at the end of setDown, so a new jump needs the exit of the last one to have run its course.
 */
#include "game/modes/race/enemy_jump.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/kits/navigation_agent.h"
#include "engine/media/animator.h"
#include "engine/reflect/describe.h"
#include "game/modes/race/race_gameplay.h"

namespace firebell {

namespace {
constexpr float kJumpHeight = 0.2f;
constexpr double kMoveSeconds = 0.2;
constexpr double kHangAfterExit = 0.7;
constexpr double kLockAfterLanding = 1;
constexpr const char* kRivalTag = "Enemy3";
}  // namespace

void enemyJump::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& rival = other.gameObject();
    if (!rival.compareTag(kRivalTag)) return;
    auto* handler = rival.getComponent<enemyJumpHandler>();
    // A rival still locked from an earlier jump is ignored, which keeps a second entry from
    // starting another lift while the first is under way.
    if (!handler || handler->EnemyJumpControl) return;
    log("collided");
    handler->EnemyJumpControl = true;
    if (auto* animator = rival.getComponentInParent<engine::Animator>())
        animator->setTrigger("jump");
    startRoutine(liftUp(rival.getComponentInParent<engine::NavigationAgent>()));
}

void enemyJump::onTriggerExit(engine::Collider& other) {
    engine::GameObject& rival = other.gameObject();
    if (!rival.compareTag(kRivalTag)) return;
    temp = &rival;
    startRoutine(setDown(rival.getComponentInParent<engine::NavigationAgent>(),
                         rival.getComponent<enemyJumpHandler>()));
}

engine::Routine enemyJump::liftUp(engine::Ref<engine::NavigationAgent> agent) {
    co_await moveOffset(agent, 0, kJumpHeight);
}

engine::Routine enemyJump::setDown(engine::Ref<engine::NavigationAgent> agent,
                                   engine::Ref<enemyJumpHandler> handler) {
    co_await engine::seconds(kHangAfterExit);
    co_await moveOffset(agent, kJumpHeight, 0);
    co_await engine::seconds(kLockAfterLanding);
    // The rival may be gone after the waits, so the reference is resolved only now.
    if (enemyJumpHandler* h = handler.get()) h->EnemyJumpControl = false;
    heightOffset = 0;
}

engine::Routine enemyJump::moveOffset(engine::Ref<engine::NavigationAgent> agent, float from,
                                      float to) {
    const double began = runtime().time().time;
    for (;;) {
        co_await engine::nextFrame();
        // A hair of tolerance, so float drift in the clock never adds a frame to the move.
        double done = (runtime().time().time - began) / kMoveSeconds;
        if (done > 1.0 - 1e-6) done = 1.0;
        engine::NavigationAgent* a = agent.get();
        // An agent that has vanished ends the move but not the caller, so setDown still gets to
        // open the lock.
        if (!a) co_return;
        // The move is linear: 0.1 s into a lift, done is 0.5 and the offset 0.1. Capping done at 1
        // makes the last step land on the target.
        a->baseOffset = from + (to - from) * static_cast<float>(done);
        if (done >= 1.0) co_return;
    }
}

void enemyJump::describe(engine::Describe<enemyJump>&) {}
FIREBELL_COMPONENT(enemyJump)

}  // namespace firebell
