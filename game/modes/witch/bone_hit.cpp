/*
 * Runs the witch's attack from the button press to the fading effect. A press only raises a flag
 * and starts the button's timing; the next update consumes the flag and launches the ball, and the
 * launch starts the timer that hides the energy effect. Button and energy are therefore timed by
 * separate routines that do not wait for each other.
 */
#include "game/modes/witch/bone_hit.h"

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "game/modes/witch/witch_rules.h"

namespace firebell {

namespace {
constexpr float kLaunchAhead = 0.4f;
constexpr float kBallSpeed = 20;
constexpr float kButtonUpSeconds = 4;
constexpr float kEnergySeconds = 0.7f;
}  // namespace

void boneHit::awake() {
    // Replaces whatever Prefab held before, so the ball is chosen through magicBall.
    Prefab = magicBall;
    shootFireBall = false;
}

void boneHit::on_click() {
    if (playedCharacter(runtime()) != kWitch) return;
    setObjectActive(energy, true, "boneHit: energy", *this, faults_);
    setObjectActive(Button, true, "boneHit: Button", *this, faults_);
    shootFireBall = true;
    startRoutine(buttonCycle());
}

engine::Routine boneHit::buttonCycle() {
    setObjectActive(energy, true, "boneHit: energy", *this, faults_);
    // With the default rechargeTime of 1, the button goes 4 s after the press and is back at 5 s.
    co_await engine::seconds(kButtonUpSeconds);
    setObjectActive(Button, false, "boneHit: Button", *this, faults_);
    co_await engine::seconds(rechargeTime);
    // Another character may have taken over meanwhile; only the witch gets her button back.
    if (playedCharacter(runtime()) == kWitch)
        setObjectActive(Button, true, "boneHit: Button", *this, faults_);
}

void boneHit::update() {
    if (!shootFireBall) return;
    // Lowered before launching, so a press is used up even if launch() gives up for want of a
    // template, and several presses before one update give one ball.
    shootFireBall = false;
    launch();
}

void boneHit::launch() {
    if (!Prefab) {
        faults_.report(*this, "boneHit: Prefab is not set");
        return;
    }
    const engine::Transform& witch = transform();
    const engine::Vector3 ahead = witch.forward();
    // A witch at (5, 1, 0) facing (1, 0, 0) launches from (5.4, 1, 0) with velocity (20, 0, 0).
    engine::GameObject& ball =
        runtime().instantiate(*Prefab, witch.position() + ahead * kLaunchAhead, witch.rotation());
    // Makes the copy active whatever state the template is in.
    ball.setActive(true);
    projectile = &ball;
    if (auto* body = ball.getComponent<engine::Rigidbody>())
        body->setVelocity(ahead * kBallSpeed);
    else
        faults_.report(*this, "boneHit: the magic ball has no Rigidbody");
    startRoutine(energyFade());
}

engine::Routine boneHit::energyFade() {
    // Counted from the launch, not from the press.
    co_await engine::seconds(kEnergySeconds);
    setObjectActive(energy, false, "boneHit: energy", *this, faults_);
}

void boneHit::describe(engine::Describe<boneHit>& d) {
    using T = boneHit;
    d.field("magicBall", &T::magicBall);
    d.field("Prefab", &T::Prefab);
    d.field("projectile", &T::projectile);
    d.field("Button", &T::Button);
    d.field("energy", &T::energy);
    d.field("shootFireBall", &T::shootFireBall);
    d.field("rechargeTime", &T::rechargeTime);
    d.op("on_click", &T::on_click);
}
FIREBELL_COMPONENT(boneHit)

}  // namespace firebell
