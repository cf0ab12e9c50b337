#pragma once
// Hands a contact to every component of an object, enabled or not, as long as the object stays
// active: a hook that switches its own object off ends the delivery there.
#include <cstdint>

#include "engine/physics/collision.h"

namespace engine {
class GameObject;
}

namespace engine::physics {

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

void sendTrigger(GameObject& to, ContactPhase phase, Collider& other);
void sendCollision(GameObject& to, ContactPhase phase, const Collision& collision);

/// The other body's velocity minus one's own; a missing body stands still.
Vector3 relativeVelocity(const Rigidbody* other, const Rigidbody* self);

}  // namespace engine::physics
