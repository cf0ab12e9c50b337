#pragma once
// Creates components and assets by the type names that scene files use. The program and the test
// stage fill one registry at start-up through each area's explicit registration function, so
// nothing depends on static initialisers surviving the linker.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset.h"
#include "engine/reflect/type_info.h"

namespace engine {

/// Builds an asset from its scene entry; returns null and fills `error` when the entry is bad.
using AssetFactory = std::function<std::shared_ptr<Asset>(
    const std::string& name, const nlohmann::json& entry, std::string& error)>;

class Registry {
  public:
    template <class T>
    void add() {
        addType(T::staticType());
    }
    void addType(const TypeInfo& info);
    void addAssetKind(std::string kind, AssetFactory factory);

    const TypeInfo* type(std::string_view name) const;
    const AssetFactory* assetKind(std::string_view kind) const;
    std::vector<std::string> typeNames() const;

  private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
    std::map<std::string, AssetFactory, std::less<>> assets_;
};

}  // namespace engine
