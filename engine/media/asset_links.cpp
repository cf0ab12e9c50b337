/*
 * Resolves the names by which assets refer to one another and finds assets for running objects.
 */
#include "engine/media/asset_links.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

std::vector<std::string> linkAssets(const Scene& scene, const AssetLookup& fallback) {
    const AssetLookup find = [&](std::string_view name) -> std::shared_ptr<Asset> {
        // An asset of the scene hides a fallback asset of the same name.
        if (auto a = scene.findAsset(name)) return a;
        return fallback ? fallback(name) : nullptr;
    };
    std::vector<std::string> errors;
    // Goes on after a failure, so one pass collects the messages of all assets.
    for (const auto& [_, asset] : scene.assets())
        asset->link(find, errors);
    return errors;
}

std::shared_ptr<Asset> findAssetNear(const GameObject& object, std::string_view name) {
    if (Scene* own = object.scene())
        if (auto a = own->findAsset(name)) return a;
    if (Runtime* rt = object.runtime()) return rt->scene().findAsset(name);
    return nullptr;
}

}  // namespace engine
