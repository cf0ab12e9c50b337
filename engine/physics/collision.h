#pragma once
// What a collision hook learns about the contact. Everything in it is valid only during the hook.
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two solid colliders touch.
struct ContactPoint {
    /// World position of the touching point.
    Vector3 point{0, 0, 0};
    /// Unit normal in world space, pointing from the other collider towards this one.
    Vector3 normal{0, 0, 0};
    /// Signed distance between the surfaces; 0 or less (penetration depth, negated).
    float separation = 0;
};

/// The other side of a collision, as handed to onCollisionEnter / Stay / Exit.
struct Collision {
    /// The other collider; never null.
    Collider* collider = nullptr;
    /// The other collider's own object; never null.
    GameObject* gameObject = nullptr;
    /// The rigid body the other collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other body's velocity minus this one's, in units per second (0 for static sides).
    Vector3 relativeVelocity{0, 0, 0};
    /// Touching points of this step; empty on exit and for contacts delivered directly.
    std::span<const ContactPoint> contacts;
};

}  // namespace engine
