/*
 * Walks a character each frame from a stored input vector, in the order health rules, keys,
 * movement, camera. The keyboard and callers of setInput write the same vector, and it holds until
 * one of them replaces it. Movement turns it into a ground step relative to the camera, tests that
 * step with rays when solids should block, and then turns the body at a limited rate. Once the
 * character is dead, later updates do nothing, while lockMovement skips only keys and walking.
 */
#include "engine/kits/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/kits/steering.h"
#include "engine/physics/physics.h"

namespace engine {

void ThirdPersonController::describe(Describe<ThirdPersonController>& d) {
    d.inherit<CharacterController>();
    d.field("moveSpeed", &ThirdPersonController::moveSpeed);
    d.field("turnSpeed", &ThirdPersonController::turnSpeed);
    d.field("camera", &ThirdPersonController::camera);
    d.field("aiming", &ThirdPersonController::aiming);
    d.field("alwaysAim", &ThirdPersonController::alwaysAim);
    d.field("lockMovement", &ThirdPersonController::lockMovement);
    d.field("takesKeys", &ThirdPersonController::takesKeys);
    d.field("blockedBySolids", &ThirdPersonController::blockedBySolids);
    d.field("bodyRadius", &ThirdPersonController::bodyRadius);
    d.field("cameraFollows", &ThirdPersonController::cameraFollows);
    d.field("cameraOffset", &ThirdPersonController::cameraOffset);
}
FIREBELL_COMPONENT(ThirdPersonController)

void ThirdPersonController::setInput(float horizontal, float vertical) {
    // Each axis is clamped alone, so a diagonal can still be 1.41 long; walk() shortens it.
    input_ = {std::clamp(horizontal, -1.0f, 1.0f), std::clamp(vertical, -1.0f, 1.0f)};
}

void ThirdPersonController::addHealthCheck(HealthCheck check) {
    healthChecks_.push_back(std::move(check));
}

void ThirdPersonController::update() {
    if (isDead) return;
    checkHealth();
    // isDead is tested again because a health rule may have killed the character in this very
    // frame. The camera still follows once more in that case.
    if (!isDead && !lockMovement) {
        readKeys();
        walk(runtime().time().deltaTime);
    }
    followWithCamera();
}

void ThirdPersonController::followWithCamera() {
    GameObject* cam = camera.get();
    if (!cameraFollows || !cam) return;
    cam->transform().setPosition(transform().position() + cameraOffset);
}

bool ThirdPersonController::clear(const Vector3& step) const {
    const float len = glm::length(step);
    // A step of no length counts as not clear. The sliding in walk() relies on this to pass over
    // an axis that has no travel and try the other.
    if (len <= 0) return false;
    auto* physics = physics_.get(runtime());
    if (!physics) return true;
    // Three rays at waist height (the middle and both sides of the body) catch walls and corners.
    const Vector3 dir = step / len;
    // The side rays start at 0.9 of the radius, so a wall the body merely brushes while walking
    // parallel to it does not block the step.
    const Vector3 side = Vector3(dir.z, 0, -dir.x) * bodyRadius * 0.9f;
    const Vector3 waist = transform().position() + Vector3(0, 1, 0);
    // Each ray reaches bodyRadius beyond the step, so the front of the body, not its centre, stops
    // short of the solid.
    for (const Vector3& from : {waist, waist + side, waist - side})
        if (physics->raycast(from, dir, len + bodyRadius, kAllLayers, QueryTriggers::Ignore))
            return false;
    return true;
}

void ThirdPersonController::readKeys() {
    const Input* in = keys_.get(runtime());
    if (!in || !takesKeys) return;
    auto held = [in](const char* a, const char* b) { return in->getKey(a) || in->getKey(b); };
    auto up = [in](const char* a, const char* b) { return in->getKeyUp(a) || in->getKeyUp(b); };
    const bool right = held("D", "RightArrow"), left = held("A", "LeftArrow");
    const bool forward = held("W", "UpArrow"), back = held("S", "DownArrow");
    // Opposite keys cancel to 0. With no key held, the input is cleared only in a frame where a
    // key was released, so an idle keyboard leaves a direction set through setInput alone.
    if (right || left || forward || back) {
        setInput((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                 (forward ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f));
    } else if (up("D", "RightArrow") || up("A", "LeftArrow") || up("W", "UpArrow") ||
               up("S", "DownArrow")) {
        setInput(0, 0);  // the last walking key let go
    }
}

void ThirdPersonController::checkHealth() {
    // Stops at the first rule that kills the character, so the later rules and the built-in one do
    // not run on a dead one.
    for (size_t i = 0; i < healthChecks_.size() && !isDead; ++i)
        healthChecks_[i](*this);
    if (!isDead && currentHealth <= 0) die();
}

void ThirdPersonController::walk(float dt) {
    Vector3 forward(0, 0, 1), right(1, 0, 0);
    if (GameObject* cam = camera.get()) {
        // A camera looking straight down has no ground direction, and world Z stands in for it.
        forward = groundDirection(cam->transform().forward(), forward);
        right = Vector3(forward.z, 0, -forward.x);
    }
    Vector3 dir = right * input_.x + forward * input_.y;
    const float len = glm::length(dir);
    // Only longer vectors are shortened, so a half-tilted stick still walks at half speed.
    if (len > 1) dir /= len;

    Transform& t = transform();
    if (len > 0) {
        Vector3 step = dir * moveSpeed * dt;
        // Blocked straight ahead, the character slides along the wall on the free axis.
        if (blockedBySolids && !clear(step)) {
            const Vector3 alongX(step.x, 0, 0), alongZ(0, 0, step.z);
            // X is tried before Z. Walking straight into a wall along X leaves a Z part of zero,
            // which clear() rejects, so the character stands still.
            step = clear(alongX) ? alongX : clear(alongZ) ? alongZ : Vector3(0, 0, 0);
        }
        t.setPosition(t.position() + step);
    }
    const bool faceView = (aiming || alwaysAim) && camera;
    // Without input `dir` is zero and the last rotation is kept, unless aiming makes the character
    // face the camera's view.
    const Vector3 facing = faceView ? forward : dir;
    if (glm::length(facing) > 0)
        t.setRotation(turnTowards(t.rotation(), lookRotation(facing), turnSpeed * dt));
}

}  // namespace engine
