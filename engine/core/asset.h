#pragma once
// Assets are shared, named resources that scenes refer to by name (audio clips, sprites, fonts,
// textures, materials, shaders). Concrete kinds live in the areas that use them.
#include <string>
#include <string_view>

namespace engine {

class Asset {
  public:
    explicit Asset(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The kind a scene file names in an asset entry's "type".
    virtual std::string_view kind() const = 0;

  private:
    std::string name_;
};

}  // namespace engine
