#pragma once
// The test stage: a runtime with every engine area installed headless and in-memory saves, plus
// the helpers behaviour tests need to build a small world and drive it.
//
//     engine::testing::Stage stage;
//     stage.load(R"({ "objects": [ ... ] })");
//     stage.advance(5.0);
//     EXPECT_THAT(stage.log(), Contains("FirstLevel"));
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/reflect/registry.h"

namespace engine {
class Prefs;
class Input;
}  // namespace engine

namespace engine::testing {

class Stage {
  public:
    Stage();
    ~Stage();

    Runtime& runtime() { return *runtime_; }
    Registry& registry() { return registry_; }
    /// Saved progress, in memory.
    Prefs& prefs();
    /// Injected keys, touches and mouse.
    Input& input();

    /// Runs frames of the fixed real frame time (1/60 s unless set) for `seconds`.
    void advance(double seconds);
    /// Runs exactly `count` frames.
    void frames(int count);
    void setFrameTime(double seconds) { frameSeconds_ = seconds; }
    double frameTime() const { return frameSeconds_; }

    /// Loads a scene from JSON text (or a file) in place of the running one, now. A scene that
    /// does not load fails the running test with its error and leaves the old scene running.
    bool load(std::string_view json);
    bool loadFile(const std::string& path);
    /// Delivers contacts directly, whatever the geometry: both objects get their hooks.
    void enter(GameObject* a, GameObject* b);
    void exit(GameObject* a, GameObject* b);
    void collide(GameObject* a, GameObject* b);
    /// Holds a trigger contact: the enter now, the stay after every physics step, and the exit
    /// once `seconds` of game time have been stepped (engine/physics/held_contacts.h).
    void stay(GameObject* a, GameObject* b, double seconds);

    /// An active object by name or path; null when none.
    GameObject* find(std::string_view nameOrPath) const;
    /// An object by path from the scene root, active or not; null when none.
    GameObject* path(std::string_view path) const;
    GameObject& create(std::string name) { return runtime_->createObject(std::move(name)); }

    /// The log lines the runtime keeps (the latest engine::Log::kKeptLines).
    const std::deque<std::string>& log() const { return runtime_->log().lines(); }

  private:
    enum class Contact { TriggerEnter, TriggerExit, CollisionEnter, TriggerStay };
    void contact(GameObject* a, GameObject* b, Contact kind, double seconds = 0);

    std::unique_ptr<Runtime> runtime_;
    Registry registry_;
    double frameSeconds_ = 1.0 / 60.0;
};

}  // namespace engine::testing
