/*
 * Two name-keyed maps, one of described types and one of asset factories; unknown names give null.
 */
#include "engine/reflect/registry.h"

namespace engine {

// Keeps only the address, so `info` must outlive the registry. Adding a name again replaces the
// earlier entry.
void Registry::addType(const TypeInfo& info) {
    types_[info.name] = &info;
}

void Registry::addAssetKind(std::string kind, AssetFactory factory) {
    assets_[std::move(kind)] = std::move(factory);
}

const TypeInfo* Registry::type(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

const AssetFactory* Registry::assetKind(std::string_view kind) const {
    auto it = assets_.find(kind);
    return it == assets_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [name, _] : types_)
        out.push_back(name);
    return out;
}

}  // namespace engine
