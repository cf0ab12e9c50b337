#pragma once
// A rigid body: it gathers the colliders on its object and its children (down to a nested body)
// into one simulated body. Values set here reach the simulation at the next physics step.
//
//     auto& body = ball.addComponent<engine::Rigidbody>();
//     body.setVelocity(throwPoint.forward() * 14.0f);
//     door.getComponent<engine::Rigidbody>()->setKinematic(false);
//     door.getComponent<engine::Rigidbody>()->addForce(door.transform().forward() * 300.0f);
//
// A body takes part while it is enabled and its object is active; a disabled body leaves its
// colliders static (pairs that needed the body then end with an exit). Scene files and
// copies set the fields before the body comes into play; change a live body through its setters.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Physics;
namespace physics {
class World;
}

/// How addForce / addTorque read their value.
enum class ForceMode {
    /// Newtons (newton metres for torque), spread over the next step: dv = F / m * dt.
    Force,
    /// Units per second squared whatever the mass (degrees per second squared for torque).
    Acceleration,
    /// Newton seconds, all at once: dv = F / m.
    Impulse,
    /// Units per second added at once whatever the mass (degrees per second for torque).
    VelocityChange,
};

class Rigidbody : public Behaviour {
    FIREBELL_TYPE(Rigidbody)
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Kilograms, above 0 (default 1); smaller values are raised to 1e-6 with a log line.
    float mass() const { return mass_; }
    void setMass(float kilograms);
    /// Linear drag per second, 0 or more (default 0): velocity shrinks by 1 / (1 + drag * dt).
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    /// Angular drag per second, 0 or more (default 0.05).
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    /// Whether the physics gravity pulls this body (default true).
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// A kinematic body is moved by its transform (or movePosition) and pushes dynamic bodies
    /// without being pushed (default false).
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);

    /// Units per second, world space; updated after every step. Ignored for kinematic bodies,
    /// which report the velocity of their last move.
    Vector3 velocity() const { return velocity_; }
    void setVelocity(const Vector3& unitsPerSecond);
    /// Degrees per second about each world axis; updated after every step.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vector3& degreesPerSecond);

    /// Pushes a dynamic body at its centre of mass; applied at the next step, then forgotten.
    /// A kinematic body ignores pushes.
    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Turns a dynamic body about world axes; applied at the next step, then forgotten.
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Moves a kinematic body to a world position during the next step, so that it pushes what
    /// lies in its way (writing the transform instead teleports it). A dynamic body teleports.
    void movePosition(const Vector3& worldPosition);
    /// Turns a kinematic body to a world rotation during the next step (see movePosition).
    void moveRotation(const Quaternion& worldRotation);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics;
    friend class physics::World;

    void changed();
    void clearPushes();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};

    // Run-time state, drained by the physics step.
    Vector3 pendingForce_{0, 0, 0};                // newtons
    Vector3 pendingAcceleration_{0, 0, 0};         // units per second squared
    Vector3 pendingVelocity_{0, 0, 0};             // units per second
    Vector3 pendingTorque_{0, 0, 0};               // newton metres
    Vector3 pendingAngularAcceleration_{0, 0, 0};  // radians per second squared
    Vector3 pendingAngularImpulse_{0, 0, 0};       // newton metre seconds
    Vector3 pendingSpin_{0, 0, 0};                 // radians per second
    Vector3 moveTarget_{0, 0, 0};
    Quaternion rotateTarget_{1, 0, 0, 0};
    bool hasMoveTarget_ = false;
    bool hasRotateTarget_ = false;
    Physics* physics_ = nullptr;
    int32_t slot_ = -1;
};

}  // namespace engine
