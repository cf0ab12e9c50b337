/*
 * Drives a vehicle from a pedal, a brake flag and a steering value, in one of two ways. With no
 * usable Rigidbody, update() integrates the speed and moves the transform directly; otherwise
 * update() only reads keys, and fixedUpdate() applies forces through four suspension rays. body()
 * makes that choice for both, so they do not move the vehicle at the same time. currentSpeed is
 * the integrated state in the first way and a measurement of the body's velocity in the second.
 */
#include "engine/kits/vehicle_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace engine {

void ThrottleButton::describe(Describe<ThrottleButton>& d) {
    d.field("pressed", &ThrottleButton::pressed);
    d.op("press", &ThrottleButton::press);
    d.op("release", &ThrottleButton::release);
}
FIREBELL_COMPONENT(ThrottleButton)

void VehicleController::describe(Describe<VehicleController>& d) {
    d.field("maxSpeed", &VehicleController::maxSpeed);
    d.field("acceleration", &VehicleController::acceleration);
    d.field("deceleration", &VehicleController::deceleration);
    d.field("brakeDeceleration", &VehicleController::brakeDeceleration);
    d.field("steerSpeed", &VehicleController::steerSpeed);
    d.field("throttle", &VehicleController::throttle);
    d.field("brake", &VehicleController::brake);
    d.field("steering", &VehicleController::steering);
    d.field("controlEnabled", &VehicleController::controlEnabled);
    d.field("currentSpeed", &VehicleController::currentSpeed);
    d.field("onWheels", &VehicleController::onWheels);
    d.field("wheelBase", &VehicleController::wheelBase);
    d.field("track", &VehicleController::track);
    d.field("rideHeight", &VehicleController::rideHeight);
    d.field("suspensionStiffness", &VehicleController::suspensionStiffness);
    d.field("suspensionDamping", &VehicleController::suspensionDamping);
    d.field("wheelsOnGround", &VehicleController::wheelsOnGround);
    d.op("enableControl", &VehicleController::enableControl);
    d.op("disableControl", &VehicleController::disableControl);
    d.op("stopNow", &VehicleController::stopNow);
}
FIREBELL_COMPONENT(VehicleController)

Rigidbody* VehicleController::body() const {
    // A null result means the transform is driven directly: onWheels is off, or the Rigidbody is
    // absent or disabled.
    if (!onWheels) return nullptr;
    auto* b = gameObject().getComponent<Rigidbody>();
    return b && b->enabled() ? b : nullptr;
}

bool VehicleController::driven() const {
    const Rigidbody* b = body();
    // A kinematic body marks a vehicle that is swapped out, so it counts as not driven even with
    // its control on. Without a body only controlEnabled decides.
    return controlEnabled && !(b && b->isKinematic());
}

void VehicleController::stopNow() {
    currentSpeed = 0;
    if (Rigidbody* b = body(); b && !b->isKinematic()) {
        b->setVelocity({0, 0, 0});
        b->setAngularVelocity({0, 0, 0});
    }
}

void VehicleController::readKeys() {
    const Input* in = input_.get(runtime());
    if (!in) return;
    // Only what the keys change is taken, so the on-screen controls and game code keep theirs.
    auto held = [in](const char* a, const char* b) { return in->getKey(a) || in->getKey(b); };
    auto down = [in](const char* a, const char* b) {
        return in->getKeyDown(a) || in->getKeyDown(b);
    };
    auto up = [in](const char* a, const char* b) { return in->getKeyUp(a) || in->getKeyUp(b); };
    if (ThrottleButton* pedal = throttle.get()) {
        if (down("W", "UpArrow")) pedal->press();
        // Each control has two keys, so letting go of W while the up arrow is still held keeps the
        // pedal down.
        if (up("W", "UpArrow") && !held("W", "UpArrow")) pedal->release();
    }
    if (down("S", "DownArrow")) brake = true;
    if (up("S", "DownArrow") && !held("S", "DownArrow")) brake = false;
    const bool right = held("D", "RightArrow"), left = held("A", "LeftArrow");
    if (right || left)
        steering = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    else if (up("D", "RightArrow") || up("A", "LeftArrow"))
        steering = 0;
}

void VehicleController::update() {
    readKeys();
    if (body()) return;  // on its wheels, the physics step drives it
    const float dt = runtime().time().deltaTime;
    // The brake wins over the throttle. With control off neither counts and the vehicle coasts to
    // a stop.
    if (controlEnabled && brake)
        currentSpeed -= brakeDeceleration * dt;
    else if (controlEnabled && throttlePressed())
        currentSpeed += acceleration * dt;
    else
        currentSpeed -= deceleration * dt;
    // The lower bound keeps braking from turning into reverse: 0.1 less 8 * 0.02 would be -0.06
    // and becomes 0. The inner max keeps the bounds in order should maxSpeed be negative.
    currentSpeed = std::clamp(currentSpeed, 0.0f, std::max(0.0f, maxSpeed));
    if (currentSpeed <= 0) return;

    Transform& t = transform();
    // Steering turns the vehicle in proportion to how fast it goes, so it cannot spin in place.
    const float turn = controlEnabled ? std::clamp(steering, -1.0f, 1.0f) : 0.0f;
    // At half of maxSpeed the vehicle turns at half of steerSpeed.
    if (turn != 0 && maxSpeed > 0)
        t.rotate(Vector3(0, turn * steerSpeed * dt * (currentSpeed / maxSpeed), 0), Space::World);
    t.setPosition(t.position() + t.forward() * currentSpeed * dt);
}

void VehicleController::fixedUpdate() {
    Rigidbody* b = body();
    if (!b) return;
    if (b->isKinematic()) {
        // Swapped out: whatever moves it now is not the player.
        currentSpeed = 0;
        wheelsOnGround = 0;
        return;
    }
    driveBody(*b, runtime().time().fixedDeltaTime);
}

float VehicleController::pedal(float forwardSpeed, float dt) const {
    // The acceleration that brings the speed to `target` at `rate` without overshooting it.
    auto toward = [&](float target, float rate) {
        // Dividing the gap by dt gives the acceleration that closes it in exactly one step, so dt
        // must be above zero; driveBody returns early otherwise. Stopping from 0.1 at rate 8 and
        // dt 0.02 gives -5, which ends at 0, while from 2 the rate limits it to -8. The sign
        // follows the gap, so a vehicle rolling backwards is slowed too.
        const float gap = target - forwardSpeed;
        return std::copysign(std::min(rate, std::abs(gap) / dt), gap);
    };
    if (controlEnabled && brake) return toward(0, brakeDeceleration);
    // Above maxSpeed, as on a slope, the throttle gives no push but does not brake either.
    if (controlEnabled && throttlePressed())
        return forwardSpeed < maxSpeed ? toward(maxSpeed, acceleration) : 0.0f;
    return toward(0, deceleration);
}

void VehicleController::driveBody(Rigidbody& b, float dt) {
    const Transform& t = transform();
    const Vector3 up = t.up(), forward = t.forward(), right = t.right();
    const Vector3 centre = t.position();
    const Vector3 velocity = b.velocity();
    // The body reports its spin in degrees, while the cross product below needs radians.
    const Vector3 spin = glm::radians(b.angularVelocity());
    // Measured before the dt check, so it is refreshed even on a step of no length. It is negative
    // while rolling backwards.
    currentSpeed = glm::dot(velocity, forward);
    if (dt <= 0) return;

    auto* physics = physics_.get(runtime());
    const float mass = b.mass();
    wheelsOnGround = 0;
    // Wheel mounts in local space: the track spreads them along X and the wheel base along Z.
    const std::array<Vector3, 4> corners{
        Vector3(-track / 2, 0, wheelBase / 2), Vector3(track / 2, 0, wheelBase / 2),
        Vector3(-track / 2, 0, -wheelBase / 2), Vector3(track / 2, 0, -wheelBase / 2)};
    for (const Vector3& corner : corners) {
        const Vector3 wheel = t.transformPoint(corner);
        const auto hit =
            physics ? physics->raycast(wheel, -up, rideHeight, kAllLayers, QueryTriggers::Ignore)
                    : std::nullopt;
        // A ray that meets the vehicle's own body has found no ground, so that wheel counts as
        // hanging.
        if (!hit || hit->rigidbody == &b) continue;
        ++wheelsOnGround;
        const Vector3 arm = wheel - centre;
        // The speed of this corner along the vehicle's up axis: the body's own plus what its spin
        // adds there. It is positive while the corner rises, which weakens the push below.
        const float travelSpeed = glm::dot(velocity + glm::cross(spin, arm), up);
        // An acceleration, not yet a force. With stiffness 50, damping 5, ride height 0.5, ground
        // at 0.3 and the corner sinking at 0.2, it is 50 * 0.2 + 5 * 0.2 = 11. Multiplying by a
        // quarter of the mass makes four equal wheels lift any vehicle at that same rate.
        const float push =
            suspensionStiffness * (rideHeight - hit->distance) - suspensionDamping * travelSpeed;
        if (push <= 0) continue;  // a spring only pushes; the wheel hangs
        const Vector3 force = up * (push * mass / 4);
        b.addForce(force);
        // The force above carries no point of attack, so the leverage of the corner is added as a
        // torque; this is what levels the body when one side sinks.
        b.addTorque(glm::cross(arm, force));
    }
    if (wheelsOnGround == 0) return;  // in the air: nothing to drive against

    // Drive and sideways hold scale with the wheels that touch: four cancel the whole sideways
    // speed in one step, two only half of it.
    const float grip = static_cast<float>(wheelsOnGround) / 4;
    b.addForce(forward * (pedal(currentSpeed, dt) * grip), ForceMode::Acceleration);
    // Tyres do not slide sideways.
    b.addForce(-right * (glm::dot(velocity, right) * grip), ForceMode::VelocityChange);
    // Steering turns it in proportion to how fast it goes, so it cannot spin in place.
    const float turn = controlEnabled ? std::clamp(steering, -1.0f, 1.0f) : 0.0f;
    // Rolling backwards makes the speed negative and so reverses the turn. The rate is in degrees
    // per second, like the body's angular velocity.
    const float yawRate = maxSpeed > 0 ? turn * steerSpeed * (currentSpeed / maxSpeed) : 0.0f;
    const Vector3 angular = b.angularVelocity();
    // Replaces only the spin about the up axis, so the pitch and roll that the suspension causes
    // are kept.
    b.setAngularVelocity(angular + up * (yawRate - glm::dot(angular, up)));
}

}  // namespace engine
