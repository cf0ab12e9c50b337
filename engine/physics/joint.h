#pragma once
// Joints: a constraint between the rigid body on the joint's own object and a connected body
// (or the world when there is none). A crane arm and a swinging door are hinges, a load welded
// to a truck is a fixed joint, a hook on a rope is a spring.
//
//     auto& hinge = arm.addComponent<engine::HingeJoint>();
//     hinge.connectedBody = crane.getComponent<engine::Rigidbody>();
//     hinge.axis = {0, 0, 1};
//     hinge.useMotor = true;
//     hinge.motorTargetVelocity = 30;  // degrees per second
//
// The joint holds the two bodies as they stand when it first comes into play: that pose is the
// hinge's angle 0 and the spring's rest, and it is kept when the joint leaves and comes back.
// It takes part while it is enabled, its object is active, its object has an enabled Rigidbody
// and the connected body (if any) is in play too; otherwise it holds nothing until all of that
// is true again. A connected body that is destroyed leaves the joint holding nothing until
// `connectedBody` names another body (it never falls back to the world on its own).
// A joint that breaks stays broken; the components of its object hear onJointBreak.
// Fields are read at every physics step, so game code may change them at any time; a new
// connectedBody, anchor or axis forms the joint anew from where the bodies stand then.
#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Physics;
class Rigidbody;
namespace physics {
class World;
}

class Joint : public Behaviour {
    FIREBELL_TYPE(Joint)
  public:
    ~Joint() override;

    /// The body at the other end; null holds this body to the world.
    Ref<Rigidbody> connectedBody;
    /// Where the joint sits, in this object's local units (default 0, its origin).
    Vector3 anchor{0, 0, 0};
    /// Newtons of pull beyond which the joint breaks (default infinity, never).
    float breakForce = std::numeric_limits<float>::infinity();
    /// Newton metres of twist about the anchor beyond which it breaks (default infinity).
    float breakTorque = std::numeric_limits<float>::infinity();
    /// Whether the two joined bodies still collide with each other (default false).
    bool enableCollision = false;

    /// True once the joint broke; a broken joint holds nothing from then on.
    bool broken() const { return broken_; }

    void onEnable() override;
    void onDisable() override;

  protected:
    enum class Kind { Hinge, Fixed, Spring };
    Joint() = default;
    virtual Kind kind() const = 0;

  private:
    friend class Physics;
    friend class physics::World;

    /// The pose both bodies held when the joint first formed, in the connected body's frame
    /// (the world's when there was none).
    struct Reference {
        bool taken = false;
        bool toBody = false;  // taken against a connected body, which may die later
        Ref<Rigidbody> body;
        Vector3 anchor{0, 0, 0};
        Vector3 axis{0, 0, 0};
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
    };

    bool broken_ = false;
    bool complained_ = false;  // a fault of the scene was logged once
    Reference reference_;
    Physics* physics_ = nullptr;
    int32_t slot_ = -1;
};

class HingeJoint : public Joint {
    FIREBELL_TYPE(HingeJoint)
  public:
    /// The axis it turns about, in this object's local space (default 0, 1, 0: a door).
    Vector3 axis{0, 1, 0};
    /// Whether the angle is held between the limits (default false).
    bool useLimits = false;
    /// Degrees, -180..upperLimit (default -90).
    float lowerLimit = -90;
    /// Degrees, lowerLimit..180 (default 90).
    float upperLimit = 90;
    /// Whether the motor drives the hinge (default false).
    bool useMotor = false;
    /// Degrees per second the motor turns it at, positive along `axis` (default 0).
    float motorTargetVelocity = 0;
    /// Newton metres the motor may spend to keep its speed (default 100).
    float motorMaxForce = 100;

    /// Degrees this body has turned about `axis` from where the joint formed, relative to the
    /// connected body, -180..180; positive by the right hand about `axis`. Updated every step.
    float angle() const { return angle_; }
    /// Degrees per second it turns at now, same sense.
    float velocity() const { return velocity_; }

  private:
    friend class physics::World;
    Kind kind() const override { return Kind::Hinge; }
    float angle_ = 0;
    float velocity_ = 0;
};

class FixedJoint : public Joint {
    FIREBELL_TYPE(FixedJoint)
    Kind kind() const override { return Kind::Fixed; }
};

class SpringJoint : public Joint {
    FIREBELL_TYPE(SpringJoint)
  public:
    /// Newtons per unit of stretch along each local axis; 0 leaves that axis free (default 10).
    Vector3 stiffness{10, 10, 10};
    /// Newton seconds per unit of speed along each local axis (default 0.5).
    Vector3 damping{0.5f, 0.5f, 0.5f};

  private:
    Kind kind() const override { return Kind::Spring; }
};

}  // namespace engine
