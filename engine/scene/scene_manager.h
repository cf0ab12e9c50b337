#pragma once
// Scene loading while the game runs. Loading by build index or name replaces the running scene
// at the end of the frame, so the next frame starts in the new scene. An asynchronous load
// builds the new scene a slice of objects per frame and switches to it by itself at the start of
// a frame; its handle reports progress meanwhile. A scene that is refused logs its one error line
// and the running scene stays. Objects kept with Runtime::keepAcrossLoads survive every load.
//
//     auto& scenes = engine::installSceneManager(runtime, registry, "content");
//     scenes.loadScene(1);                          // at the end of this frame
//     load = scenes.loadSceneAsync(3);              // load->progress(), load->isDone()
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/core/runtime.h"
#include "engine/reflect/registry.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_build.h"

namespace engine {

/// The handle of an asynchronous load.
class SceneLoad {
  public:
    /// 0..1; reads 1 only once the new scene is running.
    float progress() const { return progress_; }
    /// True once the new scene is running, or once the load has failed or been replaced.
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    /// Why the load failed; empty otherwise.
    const std::string& error() const { return error_; }
    /// The build list entry being loaded.
    const BuildEntry& scene() const { return entry_; }

  private:
    friend class SceneManager;
    BuildEntry entry_;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

class SceneManager : public Service {
  public:
    SceneManager(Runtime& runtime, const Registry& registry, std::filesystem::path contentFolder,
                 std::filesystem::path buildList = {});
    ~SceneManager() override;

    const BuildList& buildList() const { return buildList_; }
    const std::filesystem::path& contentFolder() const { return contentFolder_; }

    /// Replaces the running scene at the end of this frame; false (and a log line) when the build
    /// list has no such scene. A later request in the same frame wins.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    /// Builds the scene over the coming frames and switches to it at the start of a frame. The
    /// handle is done at once, with an error, when the build list has no such scene.
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);

    /// The running scene: name(), buildIndex() (-1 when not from the build list), file().
    const Scene& activeScene() const { return runtime_.scene(); }

    // Loads that replace the running scene at once, for the program's first scene and for tests;
    // never from inside a frame (game code uses loadScene). Each drops a pending load and returns
    // the scene now running; a refused scene is logged and the running scene stays.
    Result<Scene*> loadFromText(std::string_view json, std::string label);
    /// A file of the build list takes that entry's name and index; others are named after the
    /// file and have index -1.
    Result<Scene*> loadFromFile(const std::filesystem::path& file);
    Result<Scene*> loadNow(int buildIndex);
    Result<Scene*> loadNow(std::string_view name);

    /// Objects an asynchronous load builds per frame (default 50, at least 1).
    void setObjectsPerFrame(size_t count) { objectsPerFrame_ = count ? count : 1; }

  private:
    friend SceneManager& installSceneManager(Runtime&, const Registry&, std::filesystem::path,
                                             std::filesystem::path);

    struct Request {
        BuildEntry entry;
        std::shared_ptr<SceneLoad> handle;  // null: a load at the end of the frame
        std::unique_ptr<SceneBuild> build;
        bool ready = false;  // built; switches at the next frame start
    };

    void configure(const Registry& registry, std::filesystem::path contentFolder,
                   std::filesystem::path buildList);
    bool request(const BuildEntry* entry, std::string_view wanted);
    std::shared_ptr<SceneLoad> requestAsync(const BuildEntry* entry, std::string_view wanted);
    void dropPending();
    void startOfFrame();
    void endOfFrame();
    void advanceAsync(Request& r);
    void failAsync(const std::string& error);
    Result<Scene*> loadEntry(const BuildEntry& entry);
    Result<Scene*> install(Result<std::unique_ptr<Scene>> built, std::string name, int index);
    std::filesystem::path fileOf(const BuildEntry& entry) const {
        return contentFolder_ / entry.file;
    }

    Runtime& runtime_;
    const Registry* registry_;
    std::filesystem::path contentFolder_;
    BuildList buildList_;
    std::optional<Request> pending_;
    size_t objectsPerFrame_ = 50;
};

/// Adds the scene manager to a runtime (once; a second call points it at another registry and
/// content folder). `contentFolder` holds the scenes, shared template files and assets.json;
/// `buildList` is the build list file (default `<contentFolder>/build.json`; a campaign's is
/// in its own folder), whose files are relative to the content folder. The registry must
/// outlive every load.
SceneManager& installSceneManager(Runtime& runtime, const Registry& registry,
                                  std::filesystem::path contentFolder,
                                  std::filesystem::path buildList = {});

}  // namespace engine
