/*
 * Contacts reach game code here: sendTrigger and sendCollision pick the hook that matches the
 * phase and call it on an object's components in list order. Both rely on forEachListener, which
 * copes with hooks that change the object during delivery. relativeVelocity supplies the speed
 * that goes into a Collision.
 */
#include "engine/physics/hooks.h"

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {

namespace {
template <class Fn>
void forEachListener(GameObject& to, Fn&& fn) {
    if (to.destroying() || !to.activeInHierarchy()) return;
    // Components added by a hook hear the next contact, not this one.
    const auto& list = to.components();
    const size_t n = list.size();
    // Both bounds are needed: n shuts out components added meanwhile, and list.size() guards the
    // index if a hook shortens the list.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour& c = *list[i];
        if (!c.destroying()) fn(c);
        if (to.destroying() || !to.activeInHierarchy()) return;
    }
}
}  // namespace

void sendTrigger(GameObject& to, ContactPhase phase, Collider& other) {
    forEachListener(to, [&](Behaviour& c) {
        switch (phase) {
            case ContactPhase::Enter:
                c.onTriggerEnter(other);
                break;
            case ContactPhase::Stay:
                c.onTriggerStay(other);
                break;
            case ContactPhase::Exit:
                c.onTriggerExit(other);
                break;
        }
    });
}

void sendCollision(GameObject& to, ContactPhase phase, const Collision& collision) {
    forEachListener(to, [&](Behaviour& c) {
        switch (phase) {
            case ContactPhase::Enter:
                c.onCollisionEnter(collision);
                break;
            case ContactPhase::Stay:
                c.onCollisionStay(collision);
                break;
            case ContactPhase::Exit:
                c.onCollisionExit(collision);
                break;
        }
    });
}

Vector3 relativeVelocity(const Rigidbody* other, const Rigidbody* self) {
    // With a static other side and an own velocity of (3, 0, 0), the result is (-3, 0, 0).
    return (other ? other->velocity() : Vector3(0)) - (self ? self->velocity() : Vector3(0));
}

}  // namespace engine::physics
