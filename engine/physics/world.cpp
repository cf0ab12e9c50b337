/*
 * Mirrors colliders and rigid bodies into a Bullet world through records addressed by slot.
 * Adding, removing or changing one only updates its record and queues it; flush later binds
 * colliders to bodies, rebuilds shapes and places them, then rebuilds or tears down the bodies.
 * Solid colliders under a body become parts of its shape, while triggers and colliders without a
 * body get a Bullet object of their own. Components, records and watches refer to each other by
 * index, so both ends have to change together. Layer masks and the kinds of both sides decide
 * which pairs Bullet tests.
 */
#include "engine/physics/world.h"

#include <algorithm>

#include "engine/physics/shapes.h"

namespace engine::physics {

namespace {
// Bullet poses carry no scale, but the centre goes through transformPoint, so the object's scale
// still moves an off-centre collider.
btTransform poseOf(const Transform& t, const Vector3& localCenter) {
    const Vector3 origin =
        localCenter == Vector3(0, 0, 0) ? t.position() : t.transformPoint(localCenter);
    return btTransform(toBt(t.rotation()), toBt(origin));
}

bool isIdentity(const btTransform& t) {
    // The lengths compared are squared, so the tolerance is squared too.
    constexpr btScalar kTolerance = 1e-5f;
    return t.getOrigin().length2() < kTolerance * kTolerance &&
           (t.getRotation() - btQuaternion::getIdentity()).length2() < kTolerance * kTolerance;
}
}  // namespace

// Bullet keeps raw pointers to the configuration, dispatcher, broadphase and solver, so they must
// outlive dynamics_.
World::World(Runtime& runtime, Physics& owner)
    : runtime_(runtime),
      owner_(owner),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get())) {
    // One mask per layer with all 32 bits set: every layer meets every other until ignoreLayers
    // clears a bit.
    meets_.fill(0xffffffffu);
    // Objects that did not move keep their bounds; we refresh the ones we move ourselves.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->setGravity(toBt(gravity_));
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
}

World::Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&World::nearCallback);
}

void World::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
    // A trigger's points are never solved, only asked "do we overlap now?". Kept from step to
    // step, Bullet refreshes them by projection, and a body leaving along the normal it came in
    // by keeps a point that only grows deeper. Cleared first, they answer for this step alone.
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A new pair has no algorithm yet and so no old points; the default callback below creates
    // one.
    if (pair.m_algorithm && (!a->hasContactResponse() || !b->hasContactResponse())) {
        btManifoldArray& manifolds = static_cast<Dispatcher&>(dispatcher).scratch;
        // Resizing to 0 keeps the array's memory, so the steady state allocates nothing.
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            manifolds[i]->clearManifold();
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Goes from users to what they use: joints refer to bodies, and bodies hold the shapes owned by
// collider records. Components may outlive the world, so their link is cut, and their own
// destructors then find no slot and make no call back into it.
World::~World() {
    for (JointRec& j : joints_) {
        releaseJoint(j);
        if (j.joint) {
            j.joint->physics_ = nullptr;
            j.joint->slot_ = -1;
        }
    }
    for (BodyRec& b : bodies_) {
        if (b.inWorld) dynamics_->removeRigidBody(b.bt.get());
        if (b.rigidbody) {
            b.rigidbody->physics_ = nullptr;
            b.rigidbody->slot_ = -1;
        }
    }
    for (ColliderRec& c : colliders_) {
        unplace(c);
        if (c.collider) {
            c.collider->physics_ = nullptr;
            c.collider->slot_ = -1;
        }
    }
}

// ---- Registration -------------------------------------------------------------------------

void World::add(Collider& collider) {
    int32_t slot;
    if (!freeColliders_.empty()) {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = static_cast<int32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    ColliderRec& rec = colliders_[static_cast<size_t>(slot)];
    rec.collider = &collider;
    rec.object = &collider.gameObject();
    // Slots are reused, so a slot number says nothing about age. The serial does: a collider that
    // leaves and returns ranks behind those that stayed.
    rec.serial = nextSerial_++;
    rec.shapeDirty = true;
    collider.physics_ = &owner_;
    collider.slot_ = slot;
    queue(slot);
}

void World::remove(Collider& collider) {
    const int32_t slot = collider.slot_;
    collider.physics_ = nullptr;
    collider.slot_ = -1;
    if (slot < 0) return;
    // Torn down at the next flush: a body may still hold its shape until then.
    ColliderRec& rec = colliders_[static_cast<size_t>(slot)];
    rec.collider = nullptr;
    rec.serial = 0;
    queue(slot);
}

void World::changed(Collider& collider) {
    if (collider.slot_ < 0) return;
    colliders_[static_cast<size_t>(collider.slot_)].shapeDirty = true;
    queue(collider.slot_);
}

void World::add(Rigidbody& body) {
    int32_t slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<int32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    BodyRec& rec = bodies_[static_cast<size_t>(slot)];
    rec.rigidbody = &body;
    rec.object = &body.gameObject();
    rec.serial = nextSerial_++;
    body.physics_ = &owner_;
    body.slot_ = slot;
    queueBody(slot);
    // Colliders below may belong to it now.
    for (Collider* c : body.gameObject().getComponentsInChildren<Collider>())
        if (c->slot_ >= 0) queue(c->slot_);
}

void World::remove(Rigidbody& body) {
    const int32_t slot = body.slot_;
    body.physics_ = nullptr;
    body.slot_ = -1;
    if (slot < 0) return;
    BodyRec& rec = bodies_[static_cast<size_t>(slot)];
    rec.rigidbody = nullptr;
    rec.serial = 0;
    // The body's slot_ is already -1, so when flush binds these members again, findBody passes it
    // over and they join an outer body or none.
    for (int32_t m : rec.members)
        queue(m);
    queueBody(slot);
}

void World::changed(Rigidbody& body) {
    if (body.slot_ >= 0) queueBody(body.slot_);
}

void World::requestMove(Rigidbody& body) {
    // No rebuild is queued, because a move leaves shape, mass and filters as they are.
    if (body.slot_ >= 0) bodies_[static_cast<size_t>(body.slot_)].moveRequested = true;
}

void World::queue(int32_t collider) {
    ColliderRec& rec = colliders_[static_cast<size_t>(collider)];
    // Keeps a slot in the list once, however often it is touched: an add followed by two changes
    // is one rebuild.
    if (rec.queued) return;
    rec.queued = true;
    queuedColliders_.push_back(collider);
}

void World::queueBody(int32_t body) {
    BodyRec& rec = bodies_[static_cast<size_t>(body)];
    if (rec.queued) return;
    rec.queued = true;
    queuedBodies_.push_back(body);
}

// ---- Flush: registrations and changes into Bullet -----------------------------------------

void World::flush() {
    if (queuedColliders_.empty() && queuedBodies_.empty()) return;
    // Colliders first: they decide which bodies need a new shape.
    for (size_t i = 0; i < queuedColliders_.size(); ++i) {
        const int32_t slot = queuedColliders_[i];
        ColliderRec& rec = colliders_[static_cast<size_t>(slot)];
        rec.queued = false;
        if (!rec.collider) {
            // Leaving the body queues it for a rebuild without this part. The record keeps its
            // shape until the graveyard loop below, as the body may point to it until then.
            leaveBody(slot);
            unwatch(slot);
            unplace(rec);
            graveyard_.push_back(slot);
            continue;
        }
        // The order matters: place chooses between body part and own object by the body that bind
        // found, and it hands Bullet the shape that rebuildShape made.
        bind(slot);
        if (rec.shapeDirty) rebuildShape(slot);
        place(slot);
    }
    queuedColliders_.clear();
    for (size_t i = 0; i < queuedBodies_.size(); ++i) {
        const int32_t slot = queuedBodies_[i];
        BodyRec& rec = bodies_[static_cast<size_t>(slot)];
        rec.queued = false;
        if (rec.rigidbody)
            rebuildBody(slot);
        else
            teardownBody(slot);
    }
    queuedBodies_.clear();
    // Shapes of removed colliders outlive the bodies that held them.
    for (int32_t slot : graveyard_) {
        ColliderRec& rec = colliders_[static_cast<size_t>(slot)];
        if (rec.collider || rec.queued) continue;  // taken again meanwhile
        rec = ColliderRec{};
        freeColliders_.push_back(slot);
    }
    graveyard_.clear();
}

// Walks from the object to the root and takes the first registered body, so a nested body keeps
// its own colliders. A disabled body has slot -1 and is passed over in favour of one further up.
int32_t World::findBody(const GameObject& object) const {
    for (const GameObject* at = &object; at; at = at->parent())
        for (const auto& c : at->components())
            if (auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->slot_ >= 0)
                return rb->slot_;
    return -1;
}

void World::bind(int32_t collider) {
    ColliderRec& rec = colliders_[static_cast<size_t>(collider)];
    const int32_t body = findBody(*rec.object);
    // Leaving early when nothing changed also keeps the collider from being listed twice among the
    // members.
    if (body == rec.body) return;
    leaveBody(collider);
    rec.body = body;
    if (body >= 0) bodies_[static_cast<size_t>(body)].members.push_back(collider);
}

void World::leaveBody(int32_t collider) {
    ColliderRec& rec = colliders_[static_cast<size_t>(collider)];
    if (rec.body < 0) return;
    BodyRec& body = bodies_[static_cast<size_t>(rec.body)];
    std::erase(body.members, collider);
    // Only a collider built into the body's shape forces a rebuild; a trigger has part -1. A body
    // whose component is gone is already queued for teardown.
    if (rec.part >= 0 && body.rigidbody) queueBody(rec.body);
    rec.body = -1;
    rec.part = -1;
}

void World::rebuildShape(int32_t collider) {
    ColliderRec& rec = colliders_[static_cast<size_t>(collider)];
    rec.shapeDirty = false;
    rec.trigger = rec.collider->isTrigger();
    rec.scale = rec.object->transform().lossyScale();
    auto shape = buildShape(rec.collider->shape(), rec.scale);
    // Whoever holds the old shape lets go of it before it dies.
    unplace(rec);
    if (rec.part >= 0) {
        BodyRec& body = bodies_[static_cast<size_t>(rec.body)];
        if (body.inWorld) {
            // Taken out before its shape changes, so that Bullet drops the pairs and contacts it
            // worked out with the old one.
            dynamics_->removeRigidBody(body.bt.get());
            body.inWorld = false;
        }
        // Bullet fills the gap with the last child, so the part numbers of the other members are
        // stale until rebuildBody hands out new ones.
        if (body.compound) body.compound->removeChildShape(rec.shape.get());
        // The body is without a shape from here until the queued rebuild, which the same flush
        // runs after all colliders are done.
        body.bt->setCollisionShape(nullptr);
        queueBody(rec.body);
        rec.part = -1;
    }
    rec.shape = std::move(shape);
}

void World::place(int32_t collider) {
    ColliderRec& rec = colliders_[static_cast<size_t>(collider)];
    rec.layer = rec.object->layer();
    if (rec.body >= 0 && !rec.trigger) {
        // A solid part lives in its body's shape; on the body's own object it moves with it.
        unplace(rec);
        queueBody(rec.body);
        // A part on a child object can move relative to the body, which changes its place in the
        // shape, so that one has to be watched.
        if (rec.object == bodies_[static_cast<size_t>(rec.body)].object)
            unwatch(collider);
        else
            watch(collider);
        return;
    }
    watch(collider);
    if (rec.part >= 0) queueBody(rec.body);
    rec.part = -1;
    if (!rec.standalone) {
        rec.standalone = std::make_unique<btCollisionObject>();
        rec.standalone->setUserIndex(collider);
        rec.standalone->setUserIndex2(kColliderObject);
    } else if (rec.standalone->getBroadphaseHandle()) {
        dynamics_->removeCollisionObject(rec.standalone.get());
    }
    btCollisionObject& o = *rec.standalone;
    o.setCollisionShape(rec.shape.get());
    // The pose is set before the object is added, because Bullet computes the bounds on adding and
    // does not refresh them later for a sleeping object.
    o.setWorldTransform(colliderPose(rec));
    int flags = rec.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A body's trigger follows the body: kinematic, awake, so it is tested against still things.
    flags |= rec.body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT
                           : btCollisionObject::CF_STATIC_OBJECT;
    // Replaces the whole set of flags, so nothing stays behind from a time when the collider was a
    // trigger or had a body.
    o.setCollisionFlags(flags);
    addToBullet(o, rec.layer);
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, and a collider that
    // lost its body has to go to sleep. Asleep, it is left out of the bounds update of each step.
    o.forceActivationState(rec.body >= 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void World::watch(int32_t collider) {
    ColliderRec& rec = colliders_[static_cast<size_t>(collider)];
    if (rec.watch < 0) {
        rec.watch = static_cast<int32_t>(watches_.size());
        watches_.push_back({rec.object, collider, {}});
    }
    // Captured again even when already watched, so that a change just carried over is not noticed
    // a second time.
    watches_[static_cast<size_t>(rec.watch)].pose.capture(*rec.object);
}

void World::unwatch(int32_t collider) {
    ColliderRec& rec = colliders_[static_cast<size_t>(collider)];
    if (rec.watch < 0) return;
    const auto at = static_cast<size_t>(rec.watch);
    // The last watch fills the gap to keep the list dense. Removing number 1 of 5 moves number 4
    // there, and the collider that owns it must learn its new index 1.
    if (at + 1 != watches_.size()) {
        watches_[at] = std::move(watches_.back());
        colliders_[static_cast<size_t>(watches_[at].collider)].watch = static_cast<int32_t>(at);
    }
    watches_.pop_back();
    rec.watch = -1;
}

void World::unplace(ColliderRec& rec) {
    // A broadphase handle means the object is still in the Bullet world, which must let go of it
    // before it is deleted. The shape stays with the record.
    if (rec.standalone && rec.standalone->getBroadphaseHandle())
        dynamics_->removeCollisionObject(rec.standalone.get());
    rec.standalone.reset();
}

void World::addToBullet(btCollisionObject& object, int layer, bool empty) {
    // The group is a single bit, 8 for layer 3, and the mask holds the layers it meets. A body
    // without solid parts gets 0 for both, so it moves but pairs with nothing.
    const int group = empty ? 0 : static_cast<int>(1u << layer);
    const int mask = empty ? 0 : static_cast<int>(meets_[static_cast<size_t>(layer)]);
    // A rigid body added as a plain collision object would not be simulated, so the two kinds take
    // different calls.
    if (btRigidBody* body = btRigidBody::upcast(&object))
        dynamics_->addRigidBody(body, group, mask);
    else
        dynamics_->addCollisionObject(&object, group, mask);
}

// Gathers the solid members into one shape, then sets pose, mass and velocity before the body
// enters the world again. It relies on flush having bound and shaped the colliders first. The
// btRigidBody itself is reused, so pointers to it survive a rebuild.
void World::rebuildBody(int32_t slot) {
    BodyRec& body = bodies_[static_cast<size_t>(slot)];
    if (body.inWorld) {
        dynamics_->removeRigidBody(body.bt.get());
        body.inWorld = false;
    }
    body.parts.clear();
    for (int32_t m : body.members) {
        ColliderRec& rec = colliders_[static_cast<size_t>(m)];
        rec.part = -1;
        if (rec.collider && !rec.trigger && rec.shape) body.parts.push_back(m);
    }
    const Transform& t = body.object->transform();
    const btTransform pose(toBt(t.rotation()), toBt(t.position()));
    // The body's pose has no scale, as the scale is already in the part shapes. With no rotation,
    // a body at x = 10 and a collider at x = 12 give an offset of 2.
    const btTransform toLocal = pose.inverse();
    for (int32_t m : body.parts) {
        ColliderRec& rec = colliders_[static_cast<size_t>(m)];
        rec.toBody = toLocal * colliderPose(rec);
    }

    btCollisionShape* shape;
    // A single part that sits exactly on the body can be its shape directly, which spares Bullet
    // the compound; all other cases, also no parts at all, use one.
    body.direct =
        body.parts.size() == 1 && isIdentity(colliders_[static_cast<size_t>(body.parts[0])].toBody);
    if (body.direct) {
        ColliderRec& rec = colliders_[static_cast<size_t>(body.parts[0])];
        rec.part = 0;
        shape = rec.shape.get();
        body.compound.reset();
    } else {
        body.compound =
            std::make_unique<btCompoundShape>(true, static_cast<int>(body.parts.size()));
        for (size_t i = 0; i < body.parts.size(); ++i) {
            ColliderRec& rec = colliders_[static_cast<size_t>(body.parts[i])];
            rec.part = static_cast<int32_t>(i);
            body.compound->addChildShape(rec.toBody, rec.shape.get());
        }
        shape = body.compound.get();
    }

    if (!body.bt) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        body.bt = std::make_unique<btRigidBody>(info);
        // Slot and kind together lead from a Bullet object back to its record; wantsPair depends
        // on both.
        body.bt->setUserIndex(slot);
        body.bt->setUserIndex2(kBodyObject);
        // Keeps Bullet from giving the body the world's gravity when it is added.
        body.bt->setFlags(body.bt->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.bt->setCollisionShape(shape);
    }
    body.bt->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
    // both keeps a rebuild from looking like a sudden move.
    body.bt->setInterpolationWorldTransform(pose);
    // Has to follow the shape and the pose, which the inertia needs, and precede the adding, where
    // Bullet sorts static from moving bodies and the pair filter reads the motion.
    configureMotion(body);
    body.layer = body.object->layer();
    body.scale = t.lossyScale();
    body.pose.capture(*body.object);
    addToBullet(*body.bt, body.layer, body.parts.empty());
    body.bt->forceActivationState(DISABLE_DEACTIVATION);
    body.inWorld = true;
}

void World::configureMotion(BodyRec& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& bt = *body.bt;
    // Mass 0 marks a Bullet body static; kinematic is static plus the kinematic flag.
    if (rb.isKinematic()) {
        body.motion = Motion::Kinematic;
        bt.setMassProps(0, btVector3(0, 0, 0));
        bt.setCollisionFlags(bt.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.motion = Motion::Dynamic;
        bt.setCollisionFlags(bt.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // Without parts the inertia stays 0, which Bullet takes as unable to turn, so such a body
        // moves but does not spin up from torque.
        if (!body.parts.empty()) bt.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
        bt.setMassProps(rb.mass(), inertia);
        // The world-space inertia depends on the body's rotation, so the pose must already be set.
        bt.updateInertiaTensor();
        // The component's velocities are handed back, so a rebuild in mid-flight does not stop the
        // body. The angular one is in degrees there and in radians in Bullet: 180 becomes about
        // 3.14.
        bt.setLinearVelocity(toBt(rb.velocity()));
        bt.setAngularVelocity(toBt(glm::radians(rb.angularVelocity())));
    }
    body.dampedStep = -1;
}

void World::teardownBody(int32_t slot) {
    // Comes first, while the Bullet body still exists, since a constraint must not outlive a body
    // it points to.
    dropJoints(slot);
    BodyRec& body = bodies_[static_cast<size_t>(slot)];
    if (body.inWorld) dynamics_->removeRigidBody(body.bt.get());
    // Members were queued when the body left and have found their new place by now.
    for (int32_t m : body.members)
        colliders_[static_cast<size_t>(m)].body = -1;
    // Overwriting the record deletes the Bullet body, so it had to leave the world above. Only
    // then may the slot be given out again.
    body = BodyRec{};
    freeBodies_.push_back(slot);
}

btTransform World::colliderPose(const ColliderRec& rec) const {
    return poseOf(rec.object->transform(), rec.collider->center());
}

PairSide World::side(const ColliderRec& rec) const {
    PairSide s;
    s.trigger = rec.trigger;
    s.body = rec.body;
    // A collider without a body keeps the default motion of PairSide.
    if (rec.body >= 0) s.motion = bodies_[static_cast<size_t>(rec.body)].motion;
    return s;
}

bool World::wantsPair(const btCollisionObject& a, const btCollisionObject& b) const {
    auto sideOf = [&](const btCollisionObject& o) {
        const auto slot = static_cast<size_t>(o.getUserIndex());
        if (o.getUserIndex2() == kColliderObject) return side(colliders_[slot]);
        const BodyRec& body = bodies_[slot];
        // A body's shape holds solid parts only, as triggers have objects of their own, so the
        // trigger flag is always false here.
        return PairSide{body.motion, false, o.getUserIndex()};
    };
    return classify(sideOf(a), sideOf(b)) != PairKind::None;
}

bool World::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both sides must accept each other's layer. Bullet skips its own mask test once a filter
    // callback is set, so it is done here, ahead of the costlier look at the records.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    return world.wantsPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                           *static_cast<const btCollisionObject*>(b->m_clientObject));
}

// ---- Layers -------------------------------------------------------------------------------

void World::ignoreLayers(int a, int b, bool ignore) {
    // Both layers must be within 0 to 31; nothing here checks it, and they serve as index and as
    // shift.
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (ignore) {
        // The table is kept symmetric: ignoring 2 and 5 clears bit 5 in entry 2 and bit 2 in entry
        // 5.
        meets_[ua] &= ~(1u << b);
        meets_[ub] &= ~(1u << a);
    } else {
        meets_[ua] |= 1u << b;
        meets_[ub] |= 1u << a;
    }
    refilter(a);
    if (b != a) refilter(b);
}

void World::refilter(int layer) {
    // Bullet filters a pair only when it starts; recreating the proxies filters them again.
    auto redo = [&](btCollisionObject& o, bool empty) {
        btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        if (!proxy) return;
        // Written before the refresh, because Bullet copies group and mask from the old proxy into
        // the new one. The group stays, as the layer itself did not change.
        proxy->m_collisionFilterMask =
            empty ? 0 : static_cast<int>(meets_[static_cast<size_t>(layer)]);
        dynamics_->refreshBroadphaseProxy(&o);
    };
    // Compares the layer noted when the collider was placed, which is the one its proxy was made
    // with, not the object's present layer.
    for (ColliderRec& c : colliders_)
        if (c.collider && c.standalone && c.layer == layer) redo(*c.standalone, false);
    for (BodyRec& b : bodies_)
        if (b.rigidbody && b.inWorld && b.layer == layer) redo(*b.bt, b.parts.empty());
}

}  // namespace engine::physics
