// Rays and overlap tests against the world as the transforms stand now.
#include <algorithm>
#include <cmath>

#include "engine/physics/shapes.h"
#include "engine/physics/world.h"

namespace engine::physics {

namespace {
// Bullet's rays are segments; this is far beyond any scene and still well inside float range.
constexpr float kLongestRay = 1e6f;
}  // namespace

// The direction need not be unit length, since it is normalised here and distances come out in
// world units. Nearest keeps the best accepted hit as a collider slot, which is turned into the
// public result once the ray test ends.
std::optional<RaycastHit> World::raycast(const Vector3& origin, const Vector3& direction,
                                         float maxDistance, uint32_t layerMask,
                                         QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    sync();
    // An infinite maxDistance becomes a finite segment here, which the end point and the
    // fraction-to-distance step below both need.
    const float reach = std::min(maxDistance, kLongestRay);
    const Vector3 to = origin + direction / length * reach;

    struct Nearest : btCollisionWorld::RayResultCallback {
        Nearest(const World& w, uint32_t mask, QueryTriggers t) : world(w), layers(mask), mode(t) {}
        // Lets everything through the broadphase; the layer and trigger choice needs the
        // individual collider, which is known only at the hit.
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // For a compound shape Bullet passes the child index in m_triangleIndex; without shape
            // info there is no child, hence -1.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int32_t slot = world.colliderOf(*r.m_collisionObject, child);
            // Returning the unchanged fraction keeps the ray at its present length, so a rejected
            // collider does not hide an accepted one behind it.
            if (slot < 0 || !world.accepts(slot, layers, mode)) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = slot;
            normal = normalInWorld
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
        const World& world;
        uint32_t layers;
        QueryTriggers mode;
        int32_t hit = -1;
        btVector3 normal{0, 0, 0};
    } nearest(*this, layerMask, triggers);

    dynamics_->rayTest(toBt(origin), toBt(to), nearest);
    if (nearest.hit < 0) return std::nullopt;
    const ColliderRec& rec = colliders_[static_cast<size_t>(nearest.hit)];
    RaycastHit hit;
    hit.collider = rec.collider;
    hit.rigidbody = rec.body >= 0 ? bodies_[static_cast<size_t>(rec.body)].rigidbody : nullptr;
    // The fraction runs along the clamped segment, not maxDistance: with a reach of 50, a fraction
    // of 0.25 gives 12.5.
    hit.distance = nearest.m_closestHitFraction * reach;
    hit.point = origin + direction / length * hit.distance;
    hit.normal = glm::normalize(fromBt(nearest.normal));
    return hit;
}

// The probe is never added to the world. Each accepted collider is returned once, in registration
// order.
std::vector<Collider*> World::overlap(const btCollisionShape& shape, const btTransform& pose,
                                      uint32_t layerMask, QueryTriggers triggers) {
    sync();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);

    struct Touching : btCollisionWorld::ContactResultCallback {
        Touching(const World& w, const btCollisionObject& p, uint32_t mask, QueryTriggers t)
            : world(w), probe(p), layers(mask), mode(t) {}
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int,
                                 int ia, const btCollisionObjectWrapper* b, int, int ib) override {
            // Bullet can report points that are still apart; only touching or penetrating ones
            // count.
            if (cp.getDistance() > 0) return 0;
            // The probe may arrive on either side, so the other object and its child index must be
            // taken from the same side.
            const bool probeIsA = a->getCollisionObject() == &probe;
            const btCollisionObject& other = *(probeIsA ? b : a)->getCollisionObject();
            const int32_t slot = world.colliderOf(other, probeIsA ? ib : ia);
            if (slot >= 0 && world.accepts(slot, layers, mode)) found.push_back(slot);
            return 0;
        }
        const World& world;
        const btCollisionObject& probe;
        uint32_t layers;
        QueryTriggers mode;
        std::vector<int32_t> found;
    } touching(*this, probe, layerMask, triggers);

    dynamics_->contactTest(&probe, touching);
    // Slots are reused, so serials give the registration order. Sorting also makes repeats
    // adjacent for unique: slots 7, 3, 7 with serials 5 and 12 become 7, 7, 3, then 7, 3.
    auto bySerial = [&](int32_t x, int32_t y) {
        return colliders_[static_cast<size_t>(x)].serial <
               colliders_[static_cast<size_t>(y)].serial;
    };
    std::sort(touching.found.begin(), touching.found.end(), bySerial);
    touching.found.erase(std::unique(touching.found.begin(), touching.found.end()),
                         touching.found.end());
    std::vector<Collider*> out;
    out.reserve(touching.found.size());
    for (int32_t slot : touching.found)
        out.push_back(colliders_[static_cast<size_t>(slot)].collider);
    return out;
}

bool World::accepts(int32_t slot, uint32_t layerMask, QueryTriggers triggers) const {
    const ColliderRec& rec = colliders_[static_cast<size_t>(slot)];
    // Comes first because the mask test below dereferences rec.object.
    if (!alive(slot, rec.serial)) return false;
    if (triggers == QueryTriggers::Ignore && rec.trigger) return false;
    // Bit n of the mask admits layer n: mask 5 accepts layers 0 and 2 but not 1. The layer must be
    // within 0 to 31 for the shift to be defined.
    return (layerMask >> rec.object->layer()) & 1u;
}

}  // namespace engine::physics
