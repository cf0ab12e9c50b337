#pragma once
// The physics of a runtime: Bullet detects contacts and moves dynamic bodies; this layer turns
// what touches into contact hooks by comparing each step with the one before.
//
// Each fixed step: colliders and bodies moved through their transforms (also re-parented or
// rescaled) are carried into the simulation, the simulation steps, dynamic bodies write their
// poses back to their transforms, and then the contact hooks run, in a fixed order (by the order
// in which the colliders came into play), so the same run always gives the same sequence.
//
// Which pairs report (a pair of one object's own body never does):
//   trigger   + any collider (trigger or not), at least one of the two on a kinematic or
//               dynamic body                          onTriggerEnter / Stay / Exit
//   trigger   + collider, neither on a rigid body     nothing
//   solid     + solid, a dynamic body on either side  onCollisionEnter / Stay / Exit
//   solid     + solid, kinematic or static on both    nothing
// Triggers report when the shapes really overlap, solid pairs when they touch (distance 0 or
// less). Layers whose collision is ignored report nothing and do not collide.
//
// Who hears it: every component (enabled or not) of each collider's own object, and also of
// its rigid body's object when the collider sits on a child of the body, so a body hears the
// contacts of all its parts. Inactive objects hear nothing. A collider that is disabled,
// deactivated or destroyed while it touches something ends the pair without an exit; if it
// comes back while still touching, the pair enters again.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Registry;
namespace physics {
class World;
enum class ContactPhase : uint8_t;
}  // namespace physics

/// Every layer, for query masks.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// Whether queries see triggers.
enum class QueryTriggers { Collide, Ignore };

/// The nearest collider a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The collider's rigid body, or null.
    Rigidbody* rigidbody = nullptr;
    /// World point where the ray met the surface.
    Vector3 point{0, 0, 0};
    /// Unit surface normal there, world space.
    Vector3 normal{0, 0, 0};
    /// Distance from the ray's origin, in units.
    float distance = 0;
};

class Physics : public Service {
  public:
    explicit Physics(Runtime& runtime);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// Units per second squared for bodies that use gravity (default 0, -9.81, 0).
    Vector3 gravity() const;
    void setGravity(const Vector3& unitsPerSecondSquared);

    /// Makes layers a and b (0..31, may be equal) pass through each other and report nothing,
    /// or undoes that. Bad layers are logged and ignored.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    /// The nearest collider along a ray from `origin` in `direction` (any length) within
    /// `maxDistance` units, on a layer of `layerMask`; colliders the ray starts inside are not hit.
    std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders overlapping a sphere, in the order they came into play.
    std::vector<Collider*> overlapSphere(const Vector3& center, float radius,
                                         uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders overlapping a box given by its centre, half size and rotation.
    std::vector<Collider*> overlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                                      uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);

    // Contacts delivered at once, whatever the geometry (tests and scenario scripts). Both
    // objects hear the hook, with the other object's first collider as the other side (its own,
    // else the first one in its children, active or not). When an object has no collider at
    // all, the other object cannot be told about it: that half is skipped with a log line.
    // Inactive objects hear nothing. No pair state changes: a later step decides on its own.
    void deliverTriggerEnter(GameObject& a, GameObject& b);
    void deliverTriggerStay(GameObject& a, GameObject& b);
    void deliverTriggerExit(GameObject& a, GameObject& b);
    void deliverCollisionEnter(GameObject& a, GameObject& b);

    /// One fixed step of `seconds`: sync, simulate, write back, contact hooks. The runtime's
    /// physics hook calls this.
    void step(float seconds);
    /// Carries colliders and bodies added, changed or moved since the last step into the
    /// simulation without stepping it (queries do this themselves).
    void syncTransforms();
    /// Does the costly first pass over a freshly built world (pairs, trees) without stepping
    /// or reporting anything; call it while a large scene loads.
    void warmUp();

    /// The Bullet world, for benchmarks that step it bare as a reference.
    btDiscreteDynamicsWorld& bulletWorld();

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    void deliver(GameObject& a, GameObject& b, bool trigger, physics::ContactPhase phase);

    Runtime& runtime_;
    std::unique_ptr<physics::World> world_;
};

/// Adds the physics service and its step hook to a runtime, and takes in the colliders and
/// bodies already active there (once; later calls return the installed one).
Physics& installPhysics(Runtime& runtime);

/// Adds Rigidbody, the colliders (box, sphere, capsule) and the joints (hinge, fixed, spring)
/// to a registry.
void registerPhysicsTypes(Registry& registry);

}  // namespace engine
