// Contact hooks from Bullet's manifolds: the pairs touching after this step, sorted, merged with
// the pairs of the last step. Both lists are reused, so a step allocates nothing once warm.
#include <algorithm>

#include "engine/physics/hooks.h"
#include "engine/physics/shapes.h"
#include "engine/physics/world.h"

namespace engine::physics {

// Turns one side of a Bullet manifold into a collider slot, or -1 when none fits. The object's
// user index is a collider slot if the second index says kColliderObject, otherwise a body slot
// whose part has to be found.
int32_t World::colliderOf(const btCollisionObject& object, int childIndex) const {
    const int slot = object.getUserIndex();
    if (object.getUserIndex2() == kColliderObject) return slot;
    const BodyRec& body = bodies_[static_cast<size_t>(slot)];
    // A direct body is represented by its first part, so the child index has no say here.
    if (body.direct) return body.parts.empty() ? -1 : body.parts[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(body.parts.size())) return -1;
    return body.parts[static_cast<size_t>(childIndex)];
}

// A slot number alone does not identify a collider, because the slot may hold a different one
// later. The serial remembered in the pair has to match too, which matters most for pairs carried
// over from the last step.
bool World::alive(int32_t collider, uint32_t serial) const {
    const ColliderRec& rec = colliders_[static_cast<size_t>(collider)];
    return rec.serial == serial && rec.collider && !rec.collider->destroying();
}

PairKind World::pairKind(int32_t a, int32_t b) const {
    // Whether both sides still live is asked when the pair is reported, once.
    const ColliderRec& ca = colliders_[static_cast<size_t>(a)];
    const ColliderRec& cb = colliders_[static_cast<size_t>(b)];
    // The layers as placed: the step just compared every collider's layer with its object's.
    if (!layersMeet(ca.layer, cb.layer)) return PairKind::None;
    return classify(side(ca), side(cb));
}

// Rebuilds current_ from Bullet's manifolds: find a touching point, map both sides to colliders,
// classify, store in a fixed order, then sort and drop duplicates. The contact points of all pairs
// share contacts_, and each pair keeps only its range in it.
void World::collectPairs() {
    current_.clear();
    contacts_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        int first = 0;
        // Manifolds begin before the shapes meet; only touching points count.
        while (first < points && m.getContactPoint(first).getDistance() > 0)
            ++first;
        // Every point still has a gap, so the shapes are near each other but do not touch.
        if (first == points) continue;
        const btManifoldPoint& p = m.getContactPoint(first);
        int32_t a = colliderOf(*m.getBody0(), p.m_index0);
        int32_t b = colliderOf(*m.getBody1(), p.m_index1);
        if (a < 0 || b < 0 || a == b) continue;
        const PairKind kind = pairKind(a, b);
        if (kind == PairKind::None) continue;
        const uint32_t sa = colliders_[static_cast<size_t>(a)].serial;
        const uint32_t sb = colliders_[static_cast<size_t>(b)].serial;
        // Ordering the sides by serial gives a pair the same identity in every step, whichever
        // collider Bullet makes body 0.
        const bool swapped = sb < sa;  // body 0 of the manifold is the `hi` side
        Pair pair;
        pair.lo = swapped ? b : a;
        pair.hi = swapped ? a : b;
        pair.loSerial = std::min(sa, sb);
        pair.hiSerial = std::max(sa, sb);
        // The lower serial fills the upper 32 bits: serials 7 and 3 give (3 << 32) | 7, in either
        // order.
        pair.key = (uint64_t{pair.loSerial} << 32) | pair.hiSerial;
        pair.kind = kind;
        pair.contactBegin = static_cast<uint32_t>(contacts_.size());
        // Trigger pairs store no points, so their contactCount stays 0.
        if (kind == PairKind::Collision) {
            for (int k = first; k < points; ++k) {
                const btManifoldPoint& q = m.getContactPoint(k);
                if (q.getDistance() > 0) continue;
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 normal = fromBt(q.m_normalWorldOnB);
                // Stored normals point towards the `lo` side. Unswapped, `lo` is body 0 and
                // Bullet's normal already fits; swapped, `lo` is body 1 and the normal is negated.
                contacts_.push_back(
                    {fromBt(q.getPositionWorldOnB()), swapped ? -normal : normal, q.getDistance()});
            }
        }
        pair.contactCount = static_cast<uint32_t>(contacts_.size()) - pair.contactBegin;
        current_.push_back(pair);
    }
    // The order serves twice: unique only finds neighbours, and reportPairs merges two sorted
    // lists. Two colliders can meet in more than one manifold, and the pair must still be reported
    // once.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.same(y); }),
                   current_.end());
}

// Walks both sorted lists together. With A and B in the last step and B and C now, A gets Exit, B
// gets Stay and C gets Enter.
void World::reportPairs() {
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            report(previous_[i++], ContactPhase::Exit);
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            report(current_[j++], ContactPhase::Enter);
        } else {
            // The current pair is passed on, not the previous one, because only its range fits the
            // contacts_ of this step.
            report(current_[j++], ContactPhase::Stay);
            ++i;
        }
    }
    // This step's pairs become the next step's previous_; the old list is cleared by collectPairs
    // and its storage reused.
    std::swap(previous_, current_);
}

void World::report(const Pair& pair, ContactPhase phase) {
    // A side that went away (disabled, deactivated, destroyed, even by an earlier hook of this
    // step) ends the pair without a word.
    if (!alive(pair.lo, pair.loSerial) || !alive(pair.hi, pair.hiSerial)) return;
    if (pair.kind == PairKind::Trigger) {
        tellTrigger(pair.lo, pair.hi, phase);
        // The hooks of the first side may have ended either collider, so both are checked again
        // before the second side hears.
        if (alive(pair.lo, pair.loSerial) && alive(pair.hi, pair.hiSerial))
            tellTrigger(pair.hi, pair.lo, phase);
    } else {
        tellCollision(pair.lo, pair.hi, phase, pair, false);
        if (alive(pair.lo, pair.loSerial) && alive(pair.hi, pair.hiSerial))
            tellCollision(pair.hi, pair.lo, phase, pair, true);
    }
}

void World::tellTrigger(int32_t self, int32_t other, ContactPhase phase) {
    // Pointers, not record references: a hook may add colliders and move the records.
    const ColliderRec& rec = colliders_[static_cast<size_t>(self)];
    const uint32_t serial = rec.serial;
    GameObject* object = rec.object;
    // A collider on a child object is heard by its own object first and then by the body's object.
    // The test below keeps an object that is both from hearing twice.
    GameObject* bodyObject =
        rec.body >= 0 ? bodies_[static_cast<size_t>(rec.body)].object : nullptr;
    Collider& them = *colliders_[static_cast<size_t>(other)].collider;
    sendTrigger(*object, phase, them);
    if (bodyObject && bodyObject != object && alive(self, serial))
        sendTrigger(*bodyObject, phase, them);
}

void World::tellCollision(int32_t self, int32_t other, ContactPhase phase, const Pair& pair,
                          bool flip) {
    // These references are read only before the first send; afterwards only the copied locals are
    // used, since a hook may move the records.
    const ColliderRec& rec = colliders_[static_cast<size_t>(self)];
    const ColliderRec& them = colliders_[static_cast<size_t>(other)];
    const uint32_t serial = rec.serial;
    GameObject* object = rec.object;
    GameObject* bodyObject =
        rec.body >= 0 ? bodies_[static_cast<size_t>(rec.body)].object : nullptr;

    Collision collision;
    collision.collider = them.collider;
    collision.gameObject = them.object;
    collision.rigidbody =
        them.body >= 0 ? bodies_[static_cast<size_t>(them.body)].rigidbody : nullptr;
    Rigidbody* own = rec.body >= 0 ? bodies_[static_cast<size_t>(rec.body)].rigidbody : nullptr;
    collision.relativeVelocity = relativeVelocity(collision.rigidbody, own);
    // An Exit pair comes from the last step, and its range refers to points that collectPairs has
    // since replaced, so it must not be read.
    if (phase != ContactPhase::Exit && pair.contactCount > 0) {
        const ContactPoint* begin = contacts_.data() + pair.contactBegin;
        if (flip) {
            // The `hi` side needs normals pointing towards itself. They are negated in a copy,
            // leaving contacts_ as it was stored, and the span holds only until flipped_ is filled
            // again.
            flipped_.assign(begin, begin + pair.contactCount);
            for (ContactPoint& c : flipped_)
                c.normal = -c.normal;
            collision.contacts = flipped_;
        } else {
            collision.contacts = std::span<const ContactPoint>(begin, pair.contactCount);
        }
    }
    sendCollision(*object, phase, collision);
    if (bodyObject && bodyObject != object && alive(self, serial))
        sendCollision(*bodyObject, phase, collision);
}

}  // namespace engine::physics
