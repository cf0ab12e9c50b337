#include "engine/kits/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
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
    readKeys();
    walk(runtime().time().deltaTime);
}

void ThirdPersonController::readKeys() {
    const Input* in = runtime().service<Input>();
    if (!in) return;
    auto held = [in](const char* a, const char* b) { return in->getKey(a) || in->getKey(b); };
    auto up = [in](const char* a, const char* b) { return in->getKeyUp(a) || in->getKeyUp(b); };
    const bool right = held("D", "RightArrow"), left = held("A", "LeftArrow");
    const bool forward = held("W", "UpArrow"), back = held("S", "DownArrow");
    if (right || left || forward || back) {
        setInput((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                 (forward ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f));
    } else if (up("D", "RightArrow") || up("A", "LeftArrow") || up("W", "UpArrow") ||
               up("S", "DownArrow")) {
        setInput(0, 0);  // the last walking key let go
    }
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
