/*
 * Holds a body's settings and collects pushes until a physics step drains them. Changes of mass or
 * kind queue the body for a rebuild in World, while drag, gravity use, velocities and pushes are
 * only stored. onEnable registers the body and onDisable takes it out; a set physics_ with a slot_
 * of 0 or more means it is registered, and later calls into World depend on that.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/world.h"
#include "engine/reflect/describe.h"

namespace engine {

namespace {
constexpr float kLeastMass = 1e-6f;
}

Rigidbody::~Rigidbody() {
    if (physics_ && slot_ >= 0) physics_->world_->remove(*this);
}

void Rigidbody::setMass(float kilograms) {
    // Written as a negated comparison so that NaN, which fails every comparison, is raised to the
    // least mass as well.
    if (!(kilograms >= kLeastMass)) {
        log("Rigidbody mass of " + gameObject().name() + " must be above 0; using " +
            std::to_string(kLeastMass));
        kilograms = kLeastMass;
    }
    if (mass_ == kilograms) return;
    mass_ = kilograms;
    changed();
}

void Rigidbody::setDrag(float perSecond) {
    // With 0 as the first argument, std::max also turns NaN into 0.
    drag_ = std::max(0.0f, perSecond);
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
}

void Rigidbody::setKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    // Otherwise pushes gathered while dynamic would wait and act once the body turns dynamic
    // again.
    if (on) clearPushes();
    changed();
}

void Rigidbody::clearPushes() {
    pendingForce_ = pendingAcceleration_ = pendingVelocity_ = Vector3(0);
    pendingTorque_ = pendingAngularAcceleration_ = pendingAngularImpulse_ = pendingSpin_ =
        Vector3(0);
}

void Rigidbody::setVelocity(const Vector3& unitsPerSecond) {
    if (!isKinematic_) velocity_ = unitsPerSecond;
}

void Rigidbody::setAngularVelocity(const Vector3& degreesPerSecond) {
    if (!isKinematic_) angularVelocity_ = degreesPerSecond;
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;  // as pushing a wall
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            // Divided by the mass at the time of the call: 10 newton seconds on 2 kilograms add 5
            // units per second, and a later setMass does not alter that.
            pendingVelocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocity_ += force;
            break;
    }
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += glm::radians(torque);
            break;
        case ForceMode::Impulse:
            // Kept as an impulse, since turning it into spin takes the inertia, which World works
            // out from the shape.
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingSpin_ += glm::radians(torque);
            break;
    }
}

void Rigidbody::movePosition(const Vector3& worldPosition) {
    // One target is kept, so a second call before the step replaces the first.
    moveTarget_ = worldPosition;
    hasMoveTarget_ = true;
    if (physics_ && slot_ >= 0) physics_->world_->requestMove(*this);
}

void Rigidbody::moveRotation(const Quaternion& worldRotation) {
    rotateTarget_ = glm::normalize(worldRotation);
    hasRotateTarget_ = true;
    if (physics_ && slot_ >= 0) physics_->world_->requestMove(*this);
}

void Rigidbody::onEnable() {
    // Pushes given while it was away are not saved up for its return.
    pendingForce_ = pendingAcceleration_ = pendingVelocity_ = Vector3(0);
    pendingTorque_ = pendingAngularAcceleration_ = pendingAngularImpulse_ = pendingSpin_ =
        Vector3(0);
    // Fields filled through describe bypass setMass, so the mass is checked here, before World
    // reads it.
    if (mass_ < kLeastMass) setMass(mass_);
    if (Physics* p = runtime().service<Physics>(); p && slot_ < 0) p->world_->add(*this);
}

void Rigidbody::onDisable() {
    if (physics_ && slot_ >= 0) physics_->world_->remove(*this);
    // A target left unused must not move the body when it is enabled again.
    hasMoveTarget_ = hasRotateTarget_ = false;
}

void Rigidbody::changed() {
    if (physics_ && slot_ >= 0) physics_->world_->changed(*this);
}

void Rigidbody::describe(Describe<Rigidbody>& d) {
    // These point at the members themselves, so a value written this way is neither clamped nor
    // passed on through changed().
    d.field("mass", &Rigidbody::mass_);
    d.field("drag", &Rigidbody::drag_);
    d.field("angularDrag", &Rigidbody::angularDrag_);
    d.field("useGravity", &Rigidbody::useGravity_);
    d.field("isKinematic", &Rigidbody::isKinematic_);
    d.field("velocity", &Rigidbody::velocity_);
    d.field("angularVelocity", &Rigidbody::angularVelocity_);
}
FIREBELL_COMPONENT(Rigidbody)

}  // namespace engine
