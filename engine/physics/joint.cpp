/*
 * Joints enter the physics world when enabled and leave it when disabled or destroyed, with slot_
 * telling whether they are in it. The rest describes the fields of each joint type, the concrete
 * ones building on those of Joint.
 */
#include "engine/physics/joint.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
#include "engine/reflect/describe.h"

namespace engine {

Joint::~Joint() {
    if (physics_ && slot_ >= 0) physics_->world_->remove(*this);
}

void Joint::onEnable() {
    // Without a Physics service the joint stays out, and the Physics constructor adds it later if
    // it is active then. The slot test prevents a second add.
    if (Physics* p = runtime().service<Physics>(); p && slot_ < 0) p->world_->add(*this);
}

void Joint::onDisable() {
    if (physics_ && slot_ >= 0) physics_->world_->remove(*this);
}

void Joint::describe(Describe<Joint>& d) {
    d.field("connectedBody", &Joint::connectedBody);
    d.field("anchor", &Joint::anchor);
    d.field("breakForce", &Joint::breakForce);
    d.field("breakTorque", &Joint::breakTorque);
    d.field("enableCollision", &Joint::enableCollision);
    // State as well as settings is described: broken_ here, and the hinge's angle_ and velocity_
    // below. The reference pose is not.
    d.field("broken", &Joint::broken_);
}
FIREBELL_COMPONENT(Joint)

void HingeJoint::describe(Describe<HingeJoint>& d) {
    d.inherit<Joint>();
    d.field("axis", &HingeJoint::axis);
    d.field("useLimits", &HingeJoint::useLimits);
    d.field("lowerLimit", &HingeJoint::lowerLimit);
    d.field("upperLimit", &HingeJoint::upperLimit);
    d.field("useMotor", &HingeJoint::useMotor);
    d.field("motorTargetVelocity", &HingeJoint::motorTargetVelocity);
    d.field("motorMaxForce", &HingeJoint::motorMaxForce);
    d.field("angle", &HingeJoint::angle_);
    d.field("velocity", &HingeJoint::velocity_);
}
FIREBELL_COMPONENT(HingeJoint)

void FixedJoint::describe(Describe<FixedJoint>& d) {
    d.inherit<Joint>();
}
FIREBELL_COMPONENT(FixedJoint)

void SpringJoint::describe(Describe<SpringJoint>& d) {
    d.inherit<Joint>();
    d.field("stiffness", &SpringJoint::stiffness);
    d.field("damping", &SpringJoint::damping);
}
FIREBELL_COMPONENT(SpringJoint)

}  // namespace engine
