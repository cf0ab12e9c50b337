#pragma once
// Assets are shared, named resources that scenes refer to by name (audio clips, sprites, fonts,
// textures, materials, shaders). Concrete kinds live in the areas that use them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
/// Finds an asset by name, or null.
using AssetLookup = std::function<std::shared_ptr<Asset>(std::string_view name)>;

class Asset {
  public:
    explicit Asset(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The kind a scene file names in an asset entry's "type".
    virtual std::string_view kind() const = 0;
    /// Resolves references to other assets by name (a material's texture, a collection's
    /// sprites) once every asset of a scene exists; adds one message per name that finds nothing.
    virtual void link(const AssetLookup& find, std::vector<std::string>& errors) {
        (void)find;
        (void)errors;
    }

  private:
    std::string name_;
};

}  // namespace engine
