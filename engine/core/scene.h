#pragma once
// A scene: its root objects, its templates (object trees the game copies) and its assets. While a
// scene is being built it is detached and nothing in it runs; the runtime brings it to life.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/object.h"

namespace engine {

class Scene {
  public:
    explicit Scene(std::string name = "Untitled", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    void setIdentity(std::string name, int buildIndex) {
        name_ = std::move(name);
        buildIndex_ = buildIndex;
    }
    /// The file the scene came from, for messages; empty when built in code.
    const std::string& file() const { return file_; }
    void setFile(std::string file) { file_ = std::move(file); }

    Runtime* runtime() const { return runtime_; }

    GameObject& createRoot(std::string name);
    /// Takes a detached object tree as a new root (children keep their order).
    GameObject& adoptRoot(std::unique_ptr<GameObject> object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// An object by path from the root ("HUD/pause"), active or not; null when none.
    GameObject* findPath(std::string_view path) const;

    // Templates never run: they are copied into the world (Runtime::instantiate).
    GameObject& addTemplate(std::string name, std::unique_ptr<GameObject> root);
    GameObject* findTemplate(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<GameObject>, std::less<>>& templates() const {
        return templates_;
    }

    void addAsset(std::shared_ptr<Asset> asset);
    std::shared_ptr<Asset> findAsset(std::string_view name) const;
    const std::map<std::string, std::shared_ptr<Asset>, std::less<>>& assets() const {
        return assets_;
    }

  private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;

    std::unique_ptr<GameObject> detachRoot(GameObject& object);

    std::string name_;
    int buildIndex_;
    std::string file_;
    Runtime* runtime_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
};

/// Splits "a/b/c" into its names; empty parts are dropped.
std::vector<std::string_view> splitPath(std::string_view path);

}  // namespace engine
