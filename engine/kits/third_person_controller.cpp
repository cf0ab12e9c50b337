#include "engine/kits/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/kits/steering.h"

namespace engine {

void ThirdPersonController::describe(Describe<ThirdPersonController>& d) {
    d.inherit<CharacterController>();
    d.field("moveSpeed", &ThirdPersonController::moveSpeed);
    d.field("turnSpeed", &ThirdPersonController::turnSpeed);
    d.field("camera", &ThirdPersonController::camera);
    d.field("aiming", &ThirdPersonController::aiming);
    d.field("alwaysAim", &ThirdPersonController::alwaysAim);
    d.field("lockMovement", &ThirdPersonController::lockMovement);
}
FIREBELL_COMPONENT(ThirdPersonController)

void ThirdPersonController::setInput(float horizontal, float vertical) {
    input_ = {std::clamp(horizontal, -1.0f, 1.0f), std::clamp(vertical, -1.0f, 1.0f)};
}

void ThirdPersonController::addHealthCheck(HealthCheck check) {
    healthChecks_.push_back(std::move(check));
}

void ThirdPersonController::update() {
    if (isDead) return;
    checkHealth();
    if (isDead || lockMovement) return;
    walk(runtime().time().deltaTime);
}

void ThirdPersonController::checkHealth() {
    for (size_t i = 0; i < healthChecks_.size() && !isDead; ++i)
        healthChecks_[i](*this);
    if (!isDead && currentHealth <= 0) die();
}

void ThirdPersonController::walk(float dt) {
    Vector3 forward(0, 0, 1), right(1, 0, 0);
    if (GameObject* cam = camera.get()) {
        forward = groundDirection(cam->transform().forward(), forward);
        right = Vector3(forward.z, 0, -forward.x);
    }
    Vector3 dir = right * input_.x + forward * input_.y;
    const float len = glm::length(dir);
    if (len > 1) dir /= len;

    Transform& t = transform();
    if (len > 0) t.setPosition(t.position() + dir * moveSpeed * dt);
    const bool faceView = (aiming || alwaysAim) && camera;
    const Vector3 facing = faceView ? forward : dir;
    if (glm::length(facing) > 0)
        t.setRotation(turnTowards(t.rotation(), lookRotation(facing), turnSpeed * dt));
}

}  // namespace engine
