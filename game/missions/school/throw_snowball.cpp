/*
 * A press starts a routine that only keeps the time: it raises `shooting`, and the next update()
 * that sees the flag clears it and launches. `shootStart` turns further presses away from the
 * press until 1.6 s later. A launch in the limited level also adds to a count, and the failing
 * count ends the level through the controller that awake() looked up.
 */
#include "game/missions/school/throw_snowball.h"

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/school_levels.h"

namespace firebell {

namespace {
constexpr float kThrowMotionSeconds = 0.6f;
constexpr float kRecoverySeconds = 1;
constexpr float kLaunchSpeed = 14;
}  // namespace

void throw_snowball::awake() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
    projectileCounter = 0;
    shootStart = false;
    shooting = false;
}

void throw_snowball::onDisable() {
    // A player switched off mid-throw loses the cycle with its routine; without this the button
    // would stay dead once the player is back.
    if (!gameObject().activeInHierarchy()) {
        shootStart = false;
        shooting = false;
    }
}

void throw_snowball::shootP() {
    if (shootStart) return;
    startRoutine(throwCycle());
}

engine::Routine throw_snowball::throwCycle() {
    shootStart = true;
    co_await engine::seconds(kThrowMotionSeconds);
    shooting = true;
    co_await engine::seconds(kRecoverySeconds);
    shootStart = false;
}

void throw_snowball::update() {
    if (!shooting) return;
    // Cleared before the launch, so a cycle gives one attempt even when launch() returns early for
    // want of a template or throw point.
    shooting = false;
    launch();
}

void throw_snowball::launch() {
    engine::GameObject* original =
        element(projctiles, projectileNumber, "throw_snowball: projctiles", *this, faults_);
    if (!original) return;
    if (!throwpoint) {
        faults_.report(*this, "throw_snowball: throwpoint is not set");
        return;
    }
    const engine::Transform& from = throwpoint->transform();
    engine::GameObject& ball = runtime().instantiate(*original, from.position(), from.rotation());
    Projectile = &ball;
    if (auto* body = ball.getComponent<engine::Rigidbody>())
        body->setVelocity(from.forward() * kLaunchSpeed);
    else
        faults_.report(*this, "throw_snowball: the projectile has no Rigidbody");

    // Reached only after the copy exists, so an attempt without a template or throw point costs no
    // ball.
    if (storedLevel(runtime()) != kLimitedThrowLevel) return;
    // Compared for equality: with a failing launch of 8, counts 1 to 7 return here and so do 9 and
    // later, which keeps GameOver() from being called again.
    if (++projectileCounter != kFailingLaunch) return;
    if (!mainScript) {
        faults_.report(*this, "throw_snowball: no trackGameObjects in the scene");
        return;
    }
    mainScript->crashed = true;
    mainScript->GameOver();
}

void throw_snowball::describe(engine::Describe<throw_snowball>& d) {
    using T = throw_snowball;
    d.field("throwpoint", &T::throwpoint);
    d.field("projctiles", &T::projctiles);
    d.field("projectileNumber", &T::projectileNumber);
    d.field("Projectile", &T::Projectile);
    d.field("shooting", &T::shooting);
    d.field("shootStart", &T::shootStart);
    d.field("projectileCounter", &T::projectileCounter);
    d.field("mainScript", &T::mainScript);
    d.op("shootP", &T::shootP);
}
FIREBELL_COMPONENT(throw_snowball)

}  // namespace firebell
