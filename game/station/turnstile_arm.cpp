/*
 * Turns the arm a little each frame towards a pose chosen afresh from its bar's collider, measured
 * from the closed pose saved at start.
 */
#include "game/station/turnstile_arm.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/station/gate.h"

namespace firebell {

void TurnstileArm::start() {
    closed_ = transform().localRotation();
    bar_ = firstSolidBox(gameObject());
    if (!bar_) log("TurnstileArm: no solid box on the arm; it stays where it is");
}

void TurnstileArm::update() {
    if (!bar_) return;
    const engine::Quaternion target =
        bar_->enabled() ? closed_ : closed_ * engine::eulerToQuaternion({0, openAngle, 0});
    engine::Transform& arm = transform();
    // At the defaults a full fold takes 90 / 360 = 0.25 seconds, whatever the frame rate.
    arm.setLocalRotation(
        engine::rotateTowards(arm.localRotation(), target, speed * runtime().time().deltaTime));
}

void TurnstileArm::describe(engine::Describe<TurnstileArm>& d) {
    d.field("openAngle", &TurnstileArm::openAngle);
    d.field("speed", &TurnstileArm::speed);
}
FIREBELL_COMPONENT(TurnstileArm)

}  // namespace firebell
