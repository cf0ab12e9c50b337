// The per-step passes: transforms into Bullet, forces, the simulation, poses back out.
#include <cmath>

#include "engine/physics/shapes.h"
#include "engine/physics/world.h"

namespace engine::physics {

namespace {
btTransform bodyPose(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

bool samePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar kTolerance = 1e-6f;
    return (a.getOrigin() - b.getOrigin()).length2() < kTolerance * kTolerance &&
           (a.getRotation() - b.getRotation()).length2() < kTolerance * kTolerance;
}

/// Bullet's damping factor per second that shrinks a velocity by 1 / (1 + drag * dt) per step.
btScalar damping(float drag, float seconds) {
    if (drag <= 0 || seconds <= 0) return 0;
    return 1 - std::pow(1 / (1 + drag * seconds), 1 / seconds);
}
}  // namespace

void World::step(float seconds) {
    if (seconds <= 0) return;
    sync(false);
    prepareBodies(seconds);
    formJoints(seconds);
    // One simulation step of exactly the fixed step: the runtime already did the accumulating.
    // A scene without colliders (menus) has nothing for Bullet to do, and its step still costs.
    if (dynamics_->getNumCollisionObjects() > 0) dynamics_->stepSimulation(seconds, 0, seconds);
    writeBack();
    checkJoints();
    collectPairs();
    reportPairs();
}

void World::sync(bool bounds) {
    flush();
    syncPoses(bounds);
    flush();  // what moving revealed: new parents, new scales, new layers
}

void World::warmUp() {
    sync();
    dynamics_->performDiscreteCollisionDetection();
}

void World::syncPoses(bool bounds) {
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i].rigidbody && bodies_[i].inWorld) syncBody(static_cast<int32_t>(i), bounds);
    // Only colliders under an object that moved can have moved: the runtime lists those, so a
    // level full of static volumes costs nothing while they stand still.
    runtime_.drainTouched([&](GameObject& moved) { syncMoved(moved, bounds); });
}

void World::syncMoved(GameObject& moved, bool bounds) {
    stack_.clear();
    stack_.push_back(&moved);
    while (!stack_.empty()) {
        GameObject* o = stack_.back();
        stack_.pop_back();
        for (const auto& c : o->components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider || collider->slot_ < 0) continue;
            const int32_t watch = colliders_[static_cast<size_t>(collider->slot_)].watch;
            if (watch < 0) continue;
            Watch& w = watches_[static_cast<size_t>(watch)];
            const PoseCache::Change change = w.pose.check(*w.object);
            if (change != PoseCache::Change::None) syncCollider(w, change, bounds);
        }
        for (const auto& child : o->children())
            stack_.push_back(child.get());
    }
}

void World::syncBody(int32_t slot, bool bounds) {
    BodyRec& body = bodies_[static_cast<size_t>(slot)];
    Transform& t = body.object->transform();
    const bool moving = body.moveRequested;
    if (moving) {
        Rigidbody& rb = *body.rigidbody;
        if (rb.hasMoveTarget_) t.setPosition(rb.moveTarget_);
        if (rb.hasRotateTarget_) t.setRotation(rb.rotateTarget_);
        rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
        body.moveRequested = false;
    }
    const PoseCache::Change change = body.pose.check(*body.object);
    if (change == PoseCache::Change::None) return;
    body.pose.capture(*body.object);
    if (t.lossyScale() != body.scale || body.object->layer() != body.layer) {
        // Its own colliders change size, or it changes layer: rebuild the lot.
        for (int32_t m : body.members)
            if (colliders_[static_cast<size_t>(m)].object == body.object) {
                colliders_[static_cast<size_t>(m)].shapeDirty = true;
                queue(m);
            }
        queueBody(slot);
        return;
    }
    const btTransform pose = bodyPose(t);
    body.bt->setWorldTransform(pose);
    // Only a requested move of a kinematic body carries a velocity; anything else is a teleport.
    if (!moving || body.motion != Motion::Kinematic) body.bt->setInterpolationWorldTransform(pose);
    // Bodies are awake, so a step refreshes their bounds itself; queries need them now.
    if (bounds) dynamics_->updateSingleAabb(body.bt.get());
}

void World::syncCollider(Watch& w, PoseCache::Change change, bool bounds) {
    const int32_t slot = w.collider;
    ColliderRec& rec = colliders_[static_cast<size_t>(slot)];
    if (change == PoseCache::Change::Reparented || rec.object->layer() != rec.layer ||
        rec.object->transform().lossyScale() != rec.scale) {
        rec.shapeDirty = rec.shapeDirty || rec.object->transform().lossyScale() != rec.scale;
        queue(slot);  // placed again by the flush that follows
        return;
    }
    w.pose.capture(*rec.object);
    if (rec.standalone) {
        rec.standalone->setWorldTransform(colliderPose(rec));
        dynamics_->updateSingleAabb(rec.standalone.get());
        return;
    }
    // A part on a child of its body: only its place within the body matters.
    BodyRec& body = bodies_[static_cast<size_t>(rec.body)];
    if (rec.part < 0 || body.queued) return;
    const btTransform toBody = bodyPose(body.object->transform()).inverse() * colliderPose(rec);
    if (samePose(toBody, rec.toBody)) return;
    rec.toBody = toBody;
    if (body.direct) {
        queueBody(rec.body);
        return;
    }
    body.compound->updateChildTransform(rec.part, toBody);
    if (bounds) dynamics_->updateSingleAabb(body.bt.get());
}

void World::prepareBodies(float seconds) {
    const btVector3 gravity = toBt(gravity_);
    for (BodyRec& body : bodies_) {
        // Kinematic bodies take no pushes, so there is nothing to hand over.
        if (!body.rigidbody || !body.inWorld || body.motion != Motion::Dynamic) continue;
        Rigidbody& rb = *body.rigidbody;
        btRigidBody& bt = *body.bt;
        bt.setGravity(rb.useGravity() ? gravity : btVector3(0, 0, 0));
        if (rb.drag() != body.drag || rb.angularDrag() != body.angularDrag ||
            seconds != body.dampedStep) {
            body.drag = rb.drag();
            body.angularDrag = rb.angularDrag();
            body.dampedStep = seconds;
            bt.setDamping(damping(rb.drag(), seconds), damping(rb.angularDrag(), seconds));
        }
        bt.setLinearVelocity(
            toBt(rb.velocity_ + rb.pendingVelocity_ + rb.pendingAcceleration_ * seconds));
        bt.setAngularVelocity(toBt(glm::radians(rb.angularVelocity_) + rb.pendingSpin_ +
                                   rb.pendingAngularAcceleration_ * seconds));
        bt.applyCentralForce(toBt(rb.pendingForce_));
        bt.applyTorque(toBt(rb.pendingTorque_));
        bt.applyTorqueImpulse(toBt(rb.pendingAngularImpulse_));
        rb.clearPushes();
    }
}

void World::writeBack() {
    for (BodyRec& body : bodies_) {
        if (!body.rigidbody || !body.inWorld) continue;
        Rigidbody& rb = *body.rigidbody;
        const btRigidBody& bt = *body.bt;
        rb.velocity_ = fromBt(bt.getLinearVelocity());
        rb.angularVelocity_ = glm::degrees(fromBt(bt.getAngularVelocity()));
        if (body.motion != Motion::Dynamic) continue;
        Transform& t = body.object->transform();
        const btTransform& pose = bt.getWorldTransform();
        t.setPosition(fromBt(pose.getOrigin()));
        t.setRotation(fromBt(pose.getRotation()));
        body.pose.capture(*body.object);
    }
}

}  // namespace engine::physics
