/*
 * Physics is the front door to the physics world: it checks arguments and passes queries, settings
 * and steps on to World. It also delivers contacts by hand, without any geometry, through the same
 * hook senders that real contacts use. installPhysics creates the service once and ties it to the
 * runtime's physics step and scene start. Components already active are added during construction,
 * later ones by their own onEnable.
 */
#include "engine/physics/physics.h"

#include "engine/physics/hooks.h"
#include "engine/physics/shapes.h"
#include "engine/physics/world.h"
#include "engine/reflect/registry.h"

namespace engine {

namespace {
bool validLayer(int layer) {
    return layer >= 0 && layer < physics::kLayerCount;
}

/// The collider that stands for an object in a contact delivered by hand.
Collider* standIn(GameObject& object) {
    // A collider on the object itself is preferred; the children are searched only when it has
    // none.
    if (Collider* c = object.getComponent<Collider>()) return c;
    return object.getComponentInChildren<Collider>(true);
}
}  // namespace

Physics::Physics(Runtime& runtime)
    : runtime_(runtime), world_(std::make_unique<physics::World>(runtime, *this)) {
    // Whatever is already running joins now; later arrivals join through their onEnable.
    runtime.forEachActiveObject([&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            // A component with a slot is already in the world, so each of the three kinds is added
            // only while its slot is negative.
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->slot_ < 0) world_->add(*rb);
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->slot_ < 0)
                world_->add(*col);
            if (auto* joint = dynamic_cast<Joint*>(c.get()); joint && joint->slot_ < 0)
                world_->add(*joint);
        }
        return true;
    });
}

Physics::~Physics() = default;

Vector3 Physics::gravity() const {
    return world_->gravity();
}

void Physics::setGravity(const Vector3& unitsPerSecondSquared) {
    world_->setGravity(unitsPerSecondSquared);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    // One bad layer rejects the whole call: layers 3 and 32 are logged and no rule changes.
    if (!validLayer(a) || !validLayer(b)) {
        runtime_.log().write("ignoreLayerCollision: layers must be 0..31, not " +
                             std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    world_->ignoreLayers(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) const {
    // An invalid layer answers false, the same as a pair that is not ignored.
    return validLayer(a) && validLayer(b) && !world_->layersMeet(a, b);
}

std::optional<RaycastHit> Physics::raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, uint32_t layerMask,
                                           QueryTriggers triggers) {
    return world_->raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vector3& center, float radius,
                                              uint32_t layerMask, QueryTriggers triggers) {
    // Written as a negation so that NaN is turned away along with zero and negative radii.
    if (!(radius > 0)) return {};
    btSphereShape shape(radius);
    return world_->overlap(shape, btTransform(btQuaternion::getIdentity(), physics::toBt(center)),
                           layerMask, triggers);
}

std::vector<Collider*> Physics::overlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, uint32_t layerMask,
                                           QueryTriggers triggers) {
    if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0)) return {};
    const auto shape =
        physics::buildShape({.kind = ShapeDesc::Kind::Box, .size = halfExtents * 2.0f}, Vector3(1));
    return world_->overlap(*shape, btTransform(physics::toBt(rotation), physics::toBt(center)),
                           layerMask, triggers);
}

// Tells both objects of a contact, `a` first, without asking about layers, motion or whether the
// pair could really meet. When one object has no collider, the other is not told and a log line is
// written instead, but the delivery in the opposite direction still goes ahead.
void Physics::deliver(GameObject& a, GameObject& b, bool trigger, physics::ContactPhase phase) {
    Collider* ca = standIn(a);
    Collider* cb = standIn(b);
    auto tell = [&](GameObject& to, Collider* other, GameObject& otherObject) {
        if (!other) {
            runtime_.log().write("No collider on " + otherObject.name() + " for a contact with " +
                                 to.name());
            return;
        }
        if (trigger) {
            physics::sendTrigger(to, phase, *other);
            return;
        }
        // The contact span is left empty, as no manifold stands behind this contact.
        Collision collision;
        collision.collider = other;
        collision.gameObject = &other->gameObject();
        collision.rigidbody = other->attachedRigidbody();
        // The receiver's own collider is needed only for its body's velocity; without one, that
        // side counts as still.
        Collider* own = &to == &a ? ca : cb;
        collision.relativeVelocity = physics::relativeVelocity(
            collision.rigidbody, own ? own->attachedRigidbody() : nullptr);
        physics::sendCollision(to, phase, collision);
    };
    tell(a, cb, b);
    tell(b, ca, a);
}

void Physics::deliverTriggerEnter(GameObject& a, GameObject& b) {
    deliver(a, b, true, physics::ContactPhase::Enter);
}

void Physics::deliverTriggerStay(GameObject& a, GameObject& b) {
    deliver(a, b, true, physics::ContactPhase::Stay);
}

void Physics::deliverTriggerExit(GameObject& a, GameObject& b) {
    deliver(a, b, true, physics::ContactPhase::Exit);
}

void Physics::deliverCollisionEnter(GameObject& a, GameObject& b) {
    deliver(a, b, false, physics::ContactPhase::Enter);
}

void Physics::step(float seconds) {
    world_->step(seconds);
}

void Physics::syncTransforms() {
    world_->sync();
}

void Physics::warmUp() {
    world_->warmUp();
}

btDiscreteDynamicsWorld& Physics::bulletWorld() {
    return world_->bullet();
}

Physics& installPhysics(Runtime& runtime) {
    // A repeated call returns the existing service, so the hooks below are registered once and the
    // world does not step twice per physics step.
    if (Physics* installed = runtime.service<Physics>()) return *installed;
    Physics& physics = runtime.provide(std::make_unique<Physics>(runtime));
    // Both callbacks hold a reference to the service, so it has to stay alive for as long as the
    // runtime may call them.
    runtime.onPhysicsStep([&physics](float seconds) { physics.step(seconds); });
    runtime.onPhase(Phase::SceneStarted, [&physics] { physics.warmUp(); });
    return physics;
}

// Only types that can be created are registered; Collider and Joint are abstract and serve as
// bases.
void registerPhysicsTypes(Registry& registry) {
    registry.add<Rigidbody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<HingeJoint>();
    registry.add<FixedJoint>();
    registry.add<SpringJoint>();
}

}  // namespace engine
