#pragma once
// Assets that refer to other assets by name (a material's texture, a sprite's texture, the sprites
// of a collection). An asset factory sees only its own entry, so these names are resolved in a
// second pass once every asset of the scene exists: the scene loader calls linkAssets after it has
// built the scene's assets.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

class GameObject;
class Scene;

/// Links every asset of a scene, looking names up in the scene and then in `fallback` (the shared
/// assets of content/). Returns the messages of names that resolved to nothing.
std::vector<std::string> linkAssets(const Scene& scene, const AssetLookup& fallback = {});

/// Looks a name up for one linking asset and checks its kind; on failure adds
/// `<kind> "<owner>": no <what> named "<name>"` to `errors`.
template <class T>
std::shared_ptr<T> resolveAsset(const AssetLookup& find, const Asset& owner,
                                const std::string& name, const char* what,
                                std::vector<std::string>& errors) {
    std::shared_ptr<Asset> found = find ? find(name) : nullptr;
    auto typed = std::dynamic_pointer_cast<T>(found);
    if (!typed)
        errors.push_back(std::string(owner.kind()) + " \"" + owner.name() + "\": no " + what +
                         " named \"" + name + "\"");
    return typed;
}

/// An asset by name as a running object sees it: its own scene first, then the running scene
/// (objects kept across loads live in a scene of their own). Null when none fits.
std::shared_ptr<Asset> findAssetNear(const GameObject& object, std::string_view name);

template <class T>
std::shared_ptr<T> findAssetNear(const GameObject& object, std::string_view name) {
    return std::dynamic_pointer_cast<T>(findAssetNear(object, name));
}

}  // namespace engine
