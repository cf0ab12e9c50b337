// Static trigger volumes crossed by kinematic bodies: the load of a level full of pickups, doors
// and hazards. A game frame at 60 Hz runs a fixed step of 0.02 s on five frames out of six; we
// time the steps. Each step of one run times three things on the same motion:
//   ours     Physics::step: transforms in, Bullet, events out to the bodies' listeners
//   bullet   Bullet alone on the same volumes and bodies, built without the engine: its own
//            broadphase and dispatcher, no pair filter or contact callback, the bodies moved
//            straight in Bullet and the touching pairs counted from its manifolds
//   brute    every body against every volume by hand, with the same enter/exit bookkeeping
// and checks our events against the brute-force overlaps: `missed` counts pairs clearly
// overlapping with no pair open, `late` pairs still open two steps after clearly parting.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"

namespace engine {
namespace {

constexpr int kBodies = 100;
constexpr float kStep = 0.02f;
constexpr float kVolumeHalf = 1.0f;
constexpr float kSpacing = 4.0f;
constexpr float kRadius = 0.5f;
constexpr int kAreas = 10;           // volumes sit under area roots, as level scenes group them
constexpr float kTolerance = 1e-3f;  // closer calls than this may go either way

/// Which volume a collider is, for the bookkeeping.
class VolumeIndex : public Behaviour {
    FIREBELL_TYPE(VolumeIndex)
  public:
    int index = -1;
};
void VolumeIndex::describe(Describe<VolumeIndex>&) {}
FIREBELL_COMPONENT(VolumeIndex)

/// The body's listener: keeps the volumes it is inside.
class Inside : public Behaviour {
    FIREBELL_TYPE(Inside)
  public:
    std::vector<int> volumes;
    int64_t events = 0;
    void onTriggerEnter(Collider& other) override {
        ++events;
        volumes.push_back(other.gameObject().getComponent<VolumeIndex>()->index);
    }
    void onTriggerExit(Collider& other) override {
        ++events;
        std::erase(volumes, other.gameObject().getComponent<VolumeIndex>()->index);
    }
};
void Inside::describe(Describe<Inside>&) {}
FIREBELL_COMPONENT(Inside)

struct Layout {
    int volumes;
    int side;
    explicit Layout(int n) : volumes(n), side(static_cast<int>(std::ceil(std::sqrt(n)))) {}
    Vector3 volume(int i) const {
        return {static_cast<float>(i % side) * kSpacing, 0,
                static_cast<float>(i / side) * kSpacing};
    }
    /// Body k runs along a row of volumes at its own speed, wrapping at the far end.
    Vector3 body(int k, int step) const {
        const float length = static_cast<float>(side) * kSpacing;
        const float speed = 0.05f + 0.0013f * static_cast<float>(k);  // units per step
        const float x =
            std::fmod(static_cast<float>(k) * 1.7f + speed * static_cast<float>(step), length);
        const int rows = std::max(1, volumes / side);
        return {x - 1.5f, 0.2f * static_cast<float>(k % 3),
                static_cast<float>((k * 7) % rows) * kSpacing};
    }
};

/// A world of volumes and bodies built through the components, as a scene would be.
struct Level {
    testing::Stage stage;
    Physics& physics = installPhysics(stage.runtime());
    std::vector<GameObject*> bodies;
    std::vector<Inside*> listeners;

    explicit Level(const Layout& layout) {
        std::vector<GameObject*> areas;
        for (int a = 0; a < kAreas; ++a)
            areas.push_back(&stage.create("Area" + std::to_string(a)));
        for (int i = 0; i < layout.volumes; ++i) {
            GameObject& v = areas[static_cast<size_t>(i % kAreas)]->createChild("Volume");
            v.transform().setPosition(layout.volume(i));
            auto& box = v.addComponent<BoxCollider>();
            box.setSize(Vector3(2 * kVolumeHalf));
            box.setTrigger(true);
            v.addComponent<VolumeIndex>().index = i;
        }
        for (int k = 0; k < kBodies; ++k) {
            GameObject& b = stage.create("Body");
            b.transform().setPosition(layout.body(k, 0));
            b.addComponent<SphereCollider>().setRadius(kRadius);
            b.addComponent<Rigidbody>().setKinematic(true);
            listeners.push_back(&b.addComponent<Inside>());
            bodies.push_back(&b);
        }
        physics.warmUp();
    }
};

/// Brute force: every body against every (axis-aligned) volume, with enter/exit bookkeeping.
struct BruteForce {
    const Layout& layout;
    std::vector<Vector3> centres;
    std::vector<std::vector<int>> inside;  // per body
    int64_t events = 0;

    explicit BruteForce(const Layout& l) : layout(l), inside(kBodies) {
        for (int i = 0; i < l.volumes; ++i)
            centres.push_back(l.volume(i));
    }
    /// Signed gap between a body's sphere and a volume: negative when they overlap.
    static float gap(const Vector3& body, const Vector3& centre) {
        const Vector3 d = glm::abs(body - centre) - Vector3(kVolumeHalf);
        const float outside = glm::length(glm::max(d, Vector3(0)));
        const float within = std::min(std::max(d.x, std::max(d.y, d.z)), 0.0f);
        return outside + within - kRadius;
    }
    void step(int s) {
        std::vector<int> now;
        for (int k = 0; k < kBodies; ++k) {
            const Vector3 p = layout.body(k, s);
            now.clear();
            for (int i = 0; i < layout.volumes; ++i)
                if (gap(p, centres[static_cast<size_t>(i)]) <= 0) now.push_back(i);
            auto& was = inside[static_cast<size_t>(k)];
            for (int i : now)
                if (std::find(was.begin(), was.end(), i) == was.end()) ++events;
            for (int i : was)
                if (std::find(now.begin(), now.end(), i) == now.end()) ++events;
            was.swap(now);
        }
    }
};

/// The same field in Bullet alone: static boxes that report contacts but are never solved, and
/// kinematic spheres, each in Bullet's default pair cache.
struct BareBullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(kVolumeHalf, kVolumeHalf, kVolumeHalf)};
    btSphereShape sphere{kRadius};
    std::vector<std::unique_ptr<btCollisionObject>> volumes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int64_t touching = 0;

    explicit BareBullet(const Layout& layout) {
        for (int i = 0; i < layout.volumes; ++i) {
            auto v = std::make_unique<btCollisionObject>();
            const Vector3 p = layout.volume(i);
            v->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            v->setCollisionShape(&box);
            v->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(
                v.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            volumes.push_back(std::move(v));
        }
        for (int k = 0; k < kBodies; ++k) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &sphere);
            const Vector3 p = layout.body(k, 0);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto b = std::make_unique<btRigidBody>(info);
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->forceActivationState(DISABLE_DEACTIVATION);
            // Bullet files kinematic bodies with the static ones, which never pair: these must.
            world.addRigidBody(b.get(), btBroadphaseProxy::KinematicFilter,
                               btBroadphaseProxy::AllFilter);
            bodies.push_back(std::move(b));
        }
    }
    ~BareBullet() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& v : volumes)
            world.removeCollisionObject(v.get());
    }
    void step(const Layout& layout, int s) {
        for (int k = 0; k < kBodies; ++k) {
            const Vector3 p = layout.body(k, s);
            const btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            bodies[static_cast<size_t>(k)]->setWorldTransform(pose);
            bodies[static_cast<size_t>(k)]->setInterpolationWorldTransform(pose);
        }
        world.stepSimulation(kStep, 0, kStep);
        // What a game needs at least: which pairs touch after the step.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
            if (dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0) ++touching;
    }
};

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_TriggerVolumes(benchmark::State& state) {
    const Layout layout(static_cast<int>(state.range(0)));
    Level ours(layout);
    BareBullet bare(layout);
    BruteForce brute(layout);

    double oursTime = 0, bareTime = 0, bruteTime = 0;
    int64_t missed = 0, late = 0, pairs = 0;
    // Per body: its open pairs and for how many steps in a row brute force has seen them apart.
    std::vector<std::vector<std::pair<int, int>>> apart(kBodies), nextApart(kBodies);
    int s = 0;
    for (auto _ : state) {
        ++s;
        for (int k = 0; k < kBodies; ++k)
            ours.bodies[static_cast<size_t>(k)]->transform().setPosition(layout.body(k, s));
        auto t0 = std::chrono::steady_clock::now();
        ours.physics.step(kStep);
        const double dt = seconds(t0);
        state.SetIterationTime(dt);
        oursTime += dt;

        t0 = std::chrono::steady_clock::now();
        bare.step(layout, s);
        bareTime += seconds(t0);

        t0 = std::chrono::steady_clock::now();
        brute.step(s);
        bruteTime += seconds(t0);

        // Our open pairs against the brute-force gaps, pair by pair that either side knows.
        for (int k = 0; k < kBodies; ++k) {
            const Vector3 p = layout.body(k, s);
            const auto& open = ours.listeners[static_cast<size_t>(k)]->volumes;
            pairs += static_cast<int64_t>(open.size());
            for (int i : brute.inside[static_cast<size_t>(k)]) {
                const bool isOpen = std::find(open.begin(), open.end(), i) != open.end();
                if (!isOpen &&
                    BruteForce::gap(p, brute.centres[static_cast<size_t>(i)]) < -kTolerance)
                    ++missed;
            }
            auto& was = apart[static_cast<size_t>(k)];
            auto& now = nextApart[static_cast<size_t>(k)];
            now.clear();
            for (int i : open) {
                int steps = 0;
                if (BruteForce::gap(p, brute.centres[static_cast<size_t>(i)]) > kTolerance) {
                    auto it =
                        std::find_if(was.begin(), was.end(), [&](auto& e) { return e.first == i; });
                    steps = (it == was.end() ? 0 : it->second) + 1;
                }
                if (steps == 2) ++late;
                now.emplace_back(i, steps);
            }
            was.swap(now);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bullet_us"] = bareTime / n * 1e6;
    state.counters["brute_us"] = bruteTime / n * 1e6;
    state.counters["vs_bullet"] = oursTime / bareTime;
    state.counters["vs_brute"] = oursTime / bruteTime;
    state.counters["pairs"] = static_cast<double>(pairs) / n;
    int64_t events = 0;
    for (Inside* l : ours.listeners)
        events += l->events;
    state.counters["events"] = static_cast<double>(events);
    state.counters["brute_events"] = static_cast<double>(brute.events);
    state.counters["bullet_touching"] = static_cast<double>(bare.touching) / n;
    state.counters["missed"] = static_cast<double>(missed);
    state.counters["late"] = static_cast<double>(late);
}

// 20 s of game time at 50 steps per second. vs_bullet and vs_brute are our time over theirs.
BENCHMARK(BM_TriggerVolumes)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
