#pragma once
// The Bullet side of a runtime's physics: a record per collider and per body, the world they
// live in, and the passes of a step. One class, split by job over world.cpp (records and their
// Bullet objects), world_sync.cpp (poses, forces, write-back), world_queries.cpp (rays and
// overlaps) and contacts.cpp (pairs into contact hooks).
//
// Bullet representation:
//   static collider              btCollisionObject, static, asleep (moved by hand when its
//                                transform moves)
//   trigger on a body            btCollisionObject, kinematic, no contact response
//   solid colliders of a body    one btRigidBody; its shape is the collider's own when there is
//                                one at the body's origin, else a compound with one child each
//   joint                        a btTypedConstraint between two bodies' btRigidBody (or the
//                                fixed body for the world), rebuilt whenever either end is
// Every object gets explicit collision groups (its layer's bit) and masks (the layers it meets)
// plus a pair filter built on pair_rules.h, so pairs that can never report are never tested.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/hooks.h"
#include "engine/physics/joint.h"
#include "engine/physics/pair_rules.h"
#include "engine/physics/physics.h"
#include "engine/physics/pose_cache.h"

namespace engine::physics {

inline constexpr int kLayerCount = 32;

/// Per collider. Slots are reused; `serial` tells registrations apart.
struct ColliderRec {
    Collider* collider = nullptr;  // null once removed
    GameObject* object = nullptr;
    uint32_t serial = 0;  // 0 once removed; rises with every registration
    int32_t body = -1;    // the body it belongs to
    int32_t part = -1;    // its child index in the body's shape, when it is a solid part
    int32_t watch = -1;   // its entry in the per-step watch list, if it is watched
    int layer = 0;        // as placed in Bullet
    bool trigger = false;
    bool queued = false;
    bool shapeDirty = true;
    Vector3 scale{1, 1, 1};                           // the scale its shape was built for
    btTransform toBody = btTransform::getIdentity();  // parts: pose in the body's frame
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;  // statics and triggers; null for solid parts
};

/// A collider whose transform the step compares: packed apart from the records, since every
/// step walks all of them.
struct Watch {
    const GameObject* object;
    int32_t collider;
    PoseCache pose;
};

/// Per joint. Only `constraint` points into Bullet; it goes before either body does.
struct JointRec {
    Joint* joint = nullptr;  // null once removed
    std::unique_ptr<btTypedConstraint> constraint;
    std::unique_ptr<btJointFeedback> feedback;
    int32_t a = -1, b = -1;  // the joint's body and the connected one (-1: the world)
    uint32_t serialA = 0, serialB = 0;
    bool collide = false;          // as added: whether the two bodies collide
    btVector3 anchorInA{0, 0, 0};  // where the forces act, in body a's frame
    btVector3 axisInA{0, 0, 1};    // hinges: the axis, in body a's frame
};

/// Per rigid body.
struct BodyRec {
    Rigidbody* rigidbody = nullptr;  // null once removed
    GameObject* object = nullptr;
    uint32_t serial = 0;
    Motion motion = Motion::Dynamic;
    int layer = 0;
    bool queued = false;
    bool inWorld = false;
    bool moveRequested = false;    // movePosition / moveRotation since the last step
    bool direct = false;           // its shape is its single part's own
    Vector3 scale{1, 1, 1};        // its object's scale at the last rebuild
    std::vector<int32_t> members;  // colliders bound to it, parts and triggers
    std::vector<int32_t> parts;    // solid members, by child index
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> bt;
    float drag = -1, angularDrag = -1, dampedStep = -1;  // what its Bullet damping was set for
    PoseCache pose;
};

class World {
  public:
    explicit World(Runtime& runtime, Physics& owner);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Registration, from the components' hooks and setters.
    void add(Collider& collider);
    void remove(Collider& collider);
    void changed(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void changed(Rigidbody& body);
    void requestMove(Rigidbody& body);
    void add(Joint& joint);
    void remove(Joint& joint);

    // The step and its parts.
    void step(float seconds);
    /// Applies registrations and changes, then carries moved transforms into Bullet; `bounds`
    /// also refreshes the bounds of moved bodies (a step does that on its own).
    void sync(bool bounds = true);
    void warmUp();

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g) { gravity_ = g; }
    void ignoreLayers(int a, int b, bool ignore);
    bool layersMeet(int a, int b) const { return (meets_[a] >> b) & 1u; }

    std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance, uint32_t layerMask,
                                      QueryTriggers triggers);
    std::vector<Collider*> overlap(const btCollisionShape& shape, const btTransform& pose,
                                   uint32_t layerMask, QueryTriggers triggers);

    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }

    /// The pair filter's question: may these two Bullet objects ever report?
    bool wantsPair(const btCollisionObject& a, const btCollisionObject& b) const;

  private:
    enum : int { kColliderObject = 0, kBodyObject = 1 };
    /// Bullet's dispatcher with room for the trigger pass of the near callback.
    struct Dispatcher : btCollisionDispatcher {
        explicit Dispatcher(btCollisionConfiguration* config);
        btManifoldArray scratch;
    };
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    struct PairFilter : btOverlapFilterCallback {
        explicit PairFilter(const World& w) : world(w) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
        const World& world;
    };
    /// One pair that touches in this step (or did in the last).
    struct Pair {
        uint64_t key;    // lower serial in the high half: the reporting order
        int32_t lo, hi;  // collider slots, `lo` with the lower serial
        uint32_t loSerial, hiSerial;
        PairKind kind;
        uint32_t contactBegin, contactCount;  // in contacts_, normals pointing from hi to lo
        bool operator<(const Pair& o) const { return key != o.key ? key < o.key : kind < o.kind; }
        bool same(const Pair& o) const { return key == o.key && kind == o.kind; }
    };

    // world.cpp: records and their Bullet objects.
    void flush();
    void queue(int32_t collider);
    void queueBody(int32_t body);
    void bind(int32_t collider);
    int32_t findBody(const GameObject& object) const;
    void leaveBody(int32_t collider);
    void place(int32_t collider);
    void unplace(ColliderRec& rec);
    void watch(int32_t collider);
    void unwatch(int32_t collider);
    void rebuildShape(int32_t collider);
    void rebuildBody(int32_t body);
    void configureMotion(BodyRec& body);
    void teardownBody(int32_t body);
    void addToBullet(btCollisionObject& object, int layer, bool empty = false);
    void refilter(int layer);
    PairSide side(const ColliderRec& rec) const;
    btTransform colliderPose(const ColliderRec& rec) const;

    // world_joints.cpp: constraints.
    void formJoints(float seconds);
    void checkJoints();
    bool jointEnds(Joint& joint, int32_t& a, int32_t& b);
    void buildJoint(JointRec& rec, int32_t a, int32_t b);
    void tuneJoint(JointRec& rec, float seconds);
    void releaseJoint(JointRec& rec);
    void forgetContacts(btCollisionObject& a, btCollisionObject& b);
    void dropJoints(int32_t body);

    // world_sync.cpp: each step.
    void syncPoses(bool bounds);
    void syncMoved(GameObject& moved, bool bounds);
    void syncBody(int32_t body, bool bounds);
    void syncCollider(Watch& watch, PoseCache::Change change, bool bounds);
    void prepareBodies(float seconds);
    void writeBack();

    // contacts.cpp: pairs into hooks.
    void collectPairs();
    void reportPairs();
    void report(const Pair& pair, ContactPhase phase);
    void tellTrigger(int32_t self, int32_t other, ContactPhase phase);
    void tellCollision(int32_t self, int32_t other, ContactPhase phase, const Pair& pair,
                       bool flip);
    int32_t colliderOf(const btCollisionObject& object, int childIndex) const;
    bool accepts(int32_t collider, uint32_t layerMask, QueryTriggers triggers) const;
    PairKind pairKind(int32_t a, int32_t b) const;
    bool alive(int32_t collider, uint32_t serial) const;

    Runtime& runtime_;
    std::vector<GameObject*> stack_;  // syncMoved's walk, kept to reuse its memory
    Physics& owner_;
    Vector3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, kLayerCount> meets_;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    PairFilter filter_{*this};

    std::vector<ColliderRec> colliders_;
    std::vector<BodyRec> bodies_;
    std::vector<Watch> watches_;
    std::vector<JointRec> joints_;
    std::vector<int32_t> freeColliders_, freeBodies_, freeJoints_;
    std::vector<int32_t> queuedColliders_, queuedBodies_, graveyard_;
    uint32_t nextSerial_ = 1;

    std::vector<Pair> previous_, current_;
    std::vector<ContactPoint> contacts_, flipped_;
};

}  // namespace engine::physics
