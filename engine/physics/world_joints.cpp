// Joints as Bullet constraints. A constraint points at both bodies' Bullet objects, so it is
// built only while both ends are in play and is let go before either end is torn down; each
// step forms what is missing, hands the fields over, and after the step reads back the angle
// and the load that may break it.
#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/core/object.h"
#include "engine/physics/shapes.h"
#include "engine/physics/world.h"
#include "engine/reflect/type_info.h"

namespace engine::physics {

namespace {
/// Turns the frame's z axis (the one Bullet's hinge turns about) onto `axis`.
btQuaternion zOnto(const Vector3& axis) {
    const float length = glm::length(axis);
    const Vector3 to = length > 0 ? axis / length : Vector3(0, 0, 1);
    const Vector3 from(0, 0, 1);
    const float d = glm::dot(from, to);
    if (d < -0.9999f) return btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    const Vector3 c = glm::cross(from, to);
    return btQuaternion(c.x, c.y, c.z, 1 + d).normalized();
}

Vector3 hingeAxis(const Joint& joint) {
    if (const auto* h = dynamic_cast<const HingeJoint*>(&joint)) return h->axis;
    return {0, 0, 1};
}

constexpr float kDegrees = 180.0f / SIMD_PI;
}  // namespace

void World::add(Joint& joint) {
    int32_t slot;
    if (!freeJoints_.empty()) {
        slot = freeJoints_.back();
        freeJoints_.pop_back();
    } else {
        slot = static_cast<int32_t>(joints_.size());
        joints_.emplace_back();
    }
    joints_[static_cast<size_t>(slot)].joint = &joint;
    joint.physics_ = &owner_;
    joint.slot_ = slot;
}

void World::remove(Joint& joint) {
    const int32_t slot = joint.slot_;
    joint.physics_ = nullptr;
    joint.slot_ = -1;
    if (slot < 0) return;
    JointRec& rec = joints_[static_cast<size_t>(slot)];
    releaseJoint(rec);
    rec = JointRec{};
    freeJoints_.push_back(slot);
}

void World::releaseJoint(JointRec& rec) {
    if (rec.constraint) dynamics_->removeConstraint(rec.constraint.get());
    rec.constraint.reset();
    rec.feedback.reset();
    rec.a = rec.b = -1;
}

void World::dropJoints(int32_t body) {
    for (JointRec& rec : joints_)
        if (rec.constraint && (rec.a == body || rec.b == body)) releaseJoint(rec);
}

bool World::jointEnds(Joint& joint, int32_t& a, int32_t& b) {
    auto complain = [&](const std::string& why) {
        if (!joint.complained_)
            joint.log(joint.typeInfo().name + " on " + joint.gameObject().path() + " " + why);
        joint.complained_ = true;
        return false;
    };
    auto inPlay = [&](const Rigidbody* rb) {
        return rb && rb->slot_ >= 0 && bodies_[static_cast<size_t>(rb->slot_)].inWorld;
    };
    if (joint.broken_ || joint.destroying()) return false;
    const Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
    if (!own) return complain("needs a Rigidbody on its object");
    const Rigidbody* other = joint.connectedBody.get();
    if (other == own) return complain("is connected to its own body");
    Joint::Reference& ref = joint.reference_;
    if (ref.taken) {
        // A connected body that died leaves nothing to hold on to; the world is not a stand-in.
        if (ref.toBody && !ref.body && !other) return complain("lost its connected body");
        if (ref.body.get() != other || ref.anchor != joint.anchor || ref.axis != hingeAxis(joint))
            ref.taken = false;
    }
    if (!inPlay(own) || (other && !inPlay(other))) return false;
    joint.complained_ = false;
    a = own->slot_;
    b = other ? other->slot_ : -1;
    return true;
}

void World::buildJoint(JointRec& rec, int32_t a, int32_t b) {
    Joint& joint = *rec.joint;
    BodyRec& bodyA = bodies_[static_cast<size_t>(a)];
    btRigidBody& ra = *bodyA.bt;
    btRigidBody& rb =
        b >= 0 ? *bodies_[static_cast<size_t>(b)].bt : btTypedConstraint::getFixedBody();
    const btTransform poseA = ra.getWorldTransform();
    const btTransform poseB = b >= 0 ? rb.getWorldTransform() : btTransform::getIdentity();

    // The anchor goes through the object's scale; the body's frame has none.
    const Vector3 anchorWorld = joint.transform().transformPoint(joint.anchor);
    const Vector3 axis = hingeAxis(joint);
    const btTransform frameA(zOnto(axis), poseA.inverse() * toBt(anchorWorld));
    Joint::Reference& ref = joint.reference_;
    if (!ref.taken) {
        const btTransform frameB = poseB.inverse() * poseA * frameA;
        ref = {true,
               b >= 0,
               joint.connectedBody,
               joint.anchor,
               axis,
               fromBt(frameB.getOrigin()),
               fromBt(frameB.getRotation())};
    }
    const btTransform frameB(toBt(ref.rotation), toBt(ref.position));

    std::unique_ptr<btTypedConstraint> c;
    if (joint.kind() == Joint::Kind::Hinge) {
        c = std::make_unique<btHingeConstraint>(ra, rb, frameA, frameB, false);
    } else if (joint.kind() == Joint::Kind::Spring) {
        auto spring = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, frameA, frameB);
        // Free in every direction; only the springs pull, towards where the joint formed.
        spring->setLinearLowerLimit(btVector3(1, 1, 1));
        spring->setLinearUpperLimit(btVector3(-1, -1, -1));
        spring->setAngularLowerLimit(btVector3(1, 1, 1));
        spring->setAngularUpperLimit(btVector3(-1, -1, -1));
        for (int i = 0; i < 3; ++i)
            spring->setEquilibriumPoint(i, 0);
        c = std::move(spring);
    } else {
        c = std::make_unique<btFixedConstraint>(ra, rb, frameA, frameB);
    }
    rec.feedback = std::make_unique<btJointFeedback>();
    c->setJointFeedback(rec.feedback.get());
    c->enableFeedback(true);
    rec.constraint = std::move(c);
    rec.a = a;
    rec.b = b;
    rec.serialA = bodyA.serial;
    rec.serialB = b >= 0 ? bodies_[static_cast<size_t>(b)].serial : 0;
    rec.collide = joint.enableCollision;
    rec.anchorInA = frameA.getOrigin();
    rec.axisInA = frameA.getBasis().getColumn(2);
    dynamics_->addConstraint(rec.constraint.get(), !rec.collide);
    // Bullet stops testing a joined pair from now on but keeps the contacts it already has, and
    // solves them for good: bodies that touched as the joint formed would stay pushed apart.
    if (!rec.collide && b >= 0) forgetContacts(ra, rb);
}

void World::forgetContacts(btCollisionObject& a, btCollisionObject& b) {
    btBroadphaseProxy* pa = a.getBroadphaseHandle();
    btBroadphaseProxy* pb = b.getBroadphaseHandle();
    if (!pa || !pb) return;
    btOverlappingPairCache& cache = *dynamics_->getPairCache();
    if (btBroadphasePair* pair = cache.findPair(pa, pb))
        cache.cleanOverlappingPair(*pair, dispatcher_.get());
}

void World::tuneJoint(JointRec& rec, float seconds) {
    if (auto* hinge = dynamic_cast<HingeJoint*>(rec.joint)) {
        auto& c = static_cast<btHingeConstraint&>(*rec.constraint);
        if (hinge->useLimits) {
            const float lower = std::clamp(hinge->lowerLimit, -180.0f, 180.0f);
            const float upper = std::clamp(hinge->upperLimit, lower, 180.0f);
            c.setLimit(lower / kDegrees, upper / kDegrees);
        } else {
            c.setLimit(1, -1);  // a range below zero: no limit
        }
        c.enableAngularMotor(hinge->useMotor, hinge->motorTargetVelocity / kDegrees,
                             std::max(0.0f, hinge->motorMaxForce) * seconds);
    } else if (auto* spring = dynamic_cast<SpringJoint*>(rec.joint)) {
        auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*rec.constraint);
        for (int i = 0; i < 3; ++i) {
            const float k = std::max(0.0f, spring->stiffness[i]);
            c.enableSpring(i, k > 0);
            c.setStiffness(i, k);
            c.setDamping(i, std::max(0.0f, spring->damping[i]));
        }
    }
}

void World::formJoints(float seconds) {
    for (JointRec& rec : joints_) {
        if (!rec.joint) continue;
        int32_t a = -1, b = -1;
        if (!jointEnds(*rec.joint, a, b)) {
            releaseJoint(rec);
            continue;
        }
        const uint32_t serialB = b >= 0 ? bodies_[static_cast<size_t>(b)].serial : 0;
        const bool same = rec.a == a && rec.b == b &&
                          rec.serialA == bodies_[static_cast<size_t>(a)].serial &&
                          rec.serialB == serialB && rec.collide == rec.joint->enableCollision &&
                          rec.joint->reference_.taken;
        if (rec.constraint && !same) releaseJoint(rec);
        if (!rec.constraint) buildJoint(rec, a, b);
        tuneJoint(rec, seconds);
    }
}

void World::checkJoints() {
    std::vector<Ref<Joint>> broke;
    for (JointRec& rec : joints_) {
        if (!rec.constraint) continue;
        Joint& joint = *rec.joint;
        const btRigidBody& ra = rec.constraint->getRigidBodyA();
        const btRigidBody& rb = rec.constraint->getRigidBodyB();
        if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
            auto& c = static_cast<btHingeConstraint&>(*rec.constraint);
            hinge->angle_ = c.getHingeAngle() * kDegrees;
            const btVector3 axis = ra.getWorldTransform().getBasis() * rec.axisInA;
            hinge->velocity_ =
                (ra.getAngularVelocity() - rb.getAngularVelocity()).dot(axis) * kDegrees;
        }
        // The solver's load on this body, its twist taken about the anchor rather than about
        // the centre of mass, so an arm's own length does not count as twist.
        const btVector3 force = rec.feedback->m_appliedForceBodyA;
        const btVector3 lever =
            ra.getWorldTransform() * rec.anchorInA - ra.getCenterOfMassPosition();
        const btVector3 torque = rec.feedback->m_appliedTorqueBodyA - lever.cross(force);
        if (force.length() > joint.breakForce || torque.length() > joint.breakTorque) {
            joint.broken_ = true;
            releaseJoint(rec);
            broke.emplace_back(&joint);
        }
    }
    // Told after the pass: a hook may add or remove joints.
    for (const Ref<Joint>& j : broke) {
        Joint* joint = j.get();
        if (!joint) continue;
        joint->log(joint->typeInfo().name + " on " + joint->gameObject().path() + " broke");
        GameObject& object = joint->gameObject();
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& c : object.components())
            receivers.emplace_back(c.get());
        for (const Ref<Behaviour>& r : receivers)
            if (Behaviour* c = r.get(); c && !c->destroying() && object.activeInHierarchy())
                c->onJointBreak(*joint);
    }
}

}  // namespace engine::physics
