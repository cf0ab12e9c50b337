#pragma once
// The frame loop. One frame, in this order:
//   1. finish scene loads                     (Phase::SceneLoads hooks: the scene manager, then
//                                              the ads and the rating prompt)
//   2. start for new components
//   3. physics steps of fixedDeltaTime while enough scaled time has gathered, each:
//      fixedUpdate, the onPhysicsStep hooks (the step and its contact hooks), sequences waiting
//      for a step
//   4. input                                  (Phase::Input hooks: input state, media clocks,
//                                              network responses, touches on buttons and
//                                              colliders)
//   5. update
//   6. sequences and delayed calls that are due
//   7. tweens                                 (Phase::Tweens hooks)
//   8. lateUpdate
//   9. onGUI
//  10. end of frame: deferred destroys, then Phase::EndOfFrame hooks (queued scene loads, then
//      saves)
// A scene that becomes the running one (setScene) is followed at once by the
// Phase::SceneStarted hooks: costly first passes (the physics' first pair search) are taken
// then, while the player still looks at a loading screen, rather than in the first frame of play.
// Shutdown runs the Phase::Shutdown hooks: saves written, the network closed, the kits' last
// counters saved.
//
// The hooks of one phase run in the order they were added. engine::installAreas
// (engine/boot/boot.h) adds every area's in the order above, for the program and the test stage
// alike; the game layer's come after.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/frame_times.h"
#include "engine/core/gui.h"
#include "engine/core/hook_list.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/flow/scheduler.h"

namespace engine {

enum class Phase { SceneLoads, SceneStarted, Physics, Input, Tweens, EndOfFrame, Shutdown };

/// Base of the engine areas that the runtime owns on their behalf (physics, tweens, saves...).
class Service {
  public:
    virtual ~Service() = default;
};

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Runs one frame of `realSeconds` of real time.
    void frame(double realSeconds);
    /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void advance(double seconds, double frameSeconds = 1.0 / 60.0);
    /// Ends the run: Shutdown hooks (saves written), then the world is torn down.
    void shutdown();

    Time& time() { return time_; }
    /// How long each step of the last frame took, for the developer overlay.
    const FrameTimes& frameTimes() const { return frameTimes_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    Log& log() { return log_; }
    Device& device() { return device_; }
    /// The runtime's random numbers, seeded alike in every run.
    Random& random() { return random_; }
    Gui& gui() { return gui_; }
    Scheduler& scheduler() { return scheduler_; }

    // Scenes.
    Scene& scene() { return *scene_; }
    /// Objects kept across scene loads live here.
    Scene& keptScene() { return *kept_; }
    /// Replaces the running scene now (the scene manager calls this at a frame boundary).
    void setScene(std::unique_ptr<Scene> scene);
    void keepAcrossLoads(GameObject& object);

    // Objects.
    GameObject& createObject(std::string name);
    /// Copies an object tree (a template or a live object) into the running scene. References
    /// inside the copied tree point to the copy; references outside stay as they are.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    void destroy(GameObject& object) { object.destroy(); }
    void destroy(Behaviour& component);
    /// Destroys after `delaySeconds` of scaled time (nothing happens if it is gone by then).
    void destroy(GameObject& object, float delaySeconds);

    // Look-ups over the running scene and the kept objects; they skip inactive objects and
    // objects being destroyed, and return null when nothing fits.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachActiveObject([&](GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        forEachActiveObject([&](GameObject& o) {
            for (auto* c : o.getComponents<T>())
                out.push_back(c);
            return true;
        });
        return out;
    }

    // Services and phase hooks for the engine areas.
    template <class T>
    T& provide(std::unique_ptr<T> service) {
        T& ref = *service;
        const size_t slot = serviceSlot<T>();
        if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
        slots_[slot] = &ref;
        services_[typeid(T)] = std::move(service);
        ++servicesChanged_;
        return ref;
    }
    /// The service provided as T, or null. An index, no search: hooks and components call it
    /// every frame.
    template <class T>
    T* service() const {
        const size_t slot = serviceSlot<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }
    /// Grows whenever a service is provided or replaced, so what holds one knows to look again.
    uint64_t servicesChanged() const { return servicesChanged_; }
    void onPhase(Phase phase, std::function<void()> hook);
    /// Called for each physics step with the step's seconds.
    void onPhysicsStep(std::function<void(float)> hook);

    /// Components receiving update calls (classes with an update hook that are running).
    size_t updatingCount() const;

    /// Hands every object whose transform or layer changed since the last call to `fn` (each
    /// once; objects destroyed meanwhile are left out) and empties the list. Physics uses it to
    /// re-read only what moved; children of a moved object moved too, which `fn` must walk.
    void drainTouched(const std::function<void(GameObject&)>& fn);

    /// Depth-first over active objects of the scene, then of the kept objects; stop with false.
    void forEachActiveObject(const std::function<bool(GameObject&)>& visit) const;

  private:
    friend class Behaviour;
    friend class GameObject;
    friend class Scene;
    friend class Transform;

    // Lifecycle plumbing used by objects and components.
    void componentAttached(Behaviour& c);
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void enableComponent(Behaviour& c);
    void disableComponent(Behaviour& c);
    void refreshUpdating(Behaviour& c);
    void setUpdating(Behaviour& c, bool on);
    void noteTouched(GameObject& object);
    void compactTouched();
    void queueDestroy(GameObject& object);
    void queueDestroy(Behaviour& c);
    void attachScene(Scene& scene);
    void tearDown(std::unique_ptr<Scene> scene);
    void tearDownObject(GameObject& object);

    struct CopyMaps;
    std::unique_ptr<GameObject> copyTree(const GameObject& src, CopyMaps& maps);
    GameObject& instantiateAt(const GameObject& original, Transform* parent,
                              const Vector3* position, const Quaternion* rotation);

    void runStarts();
    void runPhysics();
    void runHooks(Phase phase);
    void flushDestroys();
    void track(Behaviour& c);
    void untrackDestroyed();
    void syncSchedulerClock();

    Time time_;
    Log log_;
    Device device_;
    Random random_;
    Gui gui_;
    Scheduler scheduler_;
    double physicsAccumulator_ = 0;
    bool shutDown_ = false;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> kept_;

    // Per-hook lists of the components that update now, in the order the runtime met them.
    HookList fixedList_, updateList_, lateList_, guiList_;
    uint64_t nextOrder_ = 1;
    size_t updatingCount_ = 0;  // components listed in updateList_
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<GameObject*> touched_;  // slots of destroyed objects are null
    size_t touchedHoles_ = 0;
    std::vector<Ref<Behaviour>> destroyComponents_;
    bool compactNeeded_ = false;

    // Owned by type; found through slots_, one slot per service type the program uses.
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> slots_;
    uint64_t servicesChanged_ = 0;
    static size_t newServiceSlot();
    template <class T>
    static size_t serviceSlot() {
        static const size_t slot = newServiceSlot();
        return slot;
    }
    std::vector<std::pair<Phase, std::function<void()>>> hooks_;
    std::vector<std::function<void(float)>> physicsHooks_;
    FrameTimes frameTimes_;
};

/// A service looked up once and held, looked up again only after the runtime's services changed
/// (a test swapping in another store), so a held pointer never outlives its service.
template <class T>
class Held {
  public:
    T* get(const Runtime& runtime) {
        if (seen_ != runtime.servicesChanged()) {
            service_ = runtime.service<T>();
            seen_ = runtime.servicesChanged();
        }
        return service_;
    }

  private:
    T* service_ = nullptr;
    uint64_t seen_ = 0;  // never a count the runtime reports after a service is provided
};

}  // namespace engine
