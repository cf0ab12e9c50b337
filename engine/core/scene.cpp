/*
 * Holds the trees of a scene in three stores: an ordered list of roots, and templates and assets
 * keyed by name. The scene owns roots and templates outright and shares its assets. Each tree
 * passes through setSceneRecursive as it enters, with this scene for a root and null for a
 * template, and lookups hand back plain pointers that last only as long as the tree does.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Without these calls members would go in reverse order, assets first; this way objects are
    // destroyed while the assets map still exists.
    roots_.clear();
    templates_.clear();
}

// The parts are views into the caller's text and must not outlive it. "/a//b/" gives "a" and "b";
// "" and "/" give nothing.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

GameObject& Scene::createRoot(std::string name) {
    return adoptRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject& Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    GameObject& o = *object;
    o.parent_ = nullptr;
    o.setSceneRecursive(this);
    roots_.push_back(std::move(object));
    return o;
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject& object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    // Ownership leaves the slot before the erase, which would otherwise destroy the object.
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Scene::findPath(std::string_view path) const {
    const auto parts = splitPath(path);
    if (parts.empty()) return nullptr;
    // Roots may share a name, so when the rest of the path fails under one, the next match is
    // tried.
    for (auto& r : roots_) {
        if (r->destroying() || r->name() != parts[0]) continue;
        if (parts.size() == 1) return r.get();
        const std::string_view rest = path.substr(path.find('/') + 1);
        if (Transform* t = r->transform().find(rest)) return &t->gameObject();
    }
    return nullptr;
}

GameObject& Scene::addTemplate(std::string name, std::unique_ptr<GameObject> root) {
    GameObject& t = *root;
    t.setSceneRecursive(nullptr);  // templates are outside the world and never run
    // A template already stored under this name is destroyed here.
    templates_[std::move(name)] = std::move(root);
    return t;
}

GameObject* Scene::findTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

void Scene::addAsset(std::shared_ptr<Asset> asset) {
    if (!asset) return;
    assets_[asset->name()] = std::move(asset);
}

std::shared_ptr<Asset> Scene::findAsset(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second;
}

}  // namespace engine
