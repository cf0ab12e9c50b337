#pragma once
// Shaders and materials. A material is shared by every renderer that names it in the scene;
// Renderer::material() gives one renderer its own copy before the game changes it, so recolouring
// one object never recolours the others by accident (see renderer.h).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/media/asset_links.h"
#include "engine/media/texture.h"

namespace engine {

/// A shader by name; the program itself belongs to the window front end.
class Shader : public Asset {
  public:
    explicit Shader(std::string name = {}, std::string file = {})
        : Asset(std::move(name)), file(std::move(file)) {}
    std::string_view kind() const override { return "shader"; }

    /// The shader source under content/, for the window front end; may be empty.
    std::string file;

    /// Scene entry: {"type": "shader", "file": "shaders/tile.glsl"}.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);
};

class Material : public Asset {
  public:
    /// The texture property most shaders draw with.
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string name = {}, std::string shaderName = "Standard")
        : Asset(std::move(name)), shaderName(std::move(shaderName)) {}
    /// A new material of a shader, named after it.
    explicit Material(const Shader& shader) : Material(shader.name(), shader.name()) {}
    std::string_view kind() const override { return "material"; }

    /// The main colour (the "_Color" property).
    Color color = Color::white();
    /// The shader the material draws with, by name.
    std::string shaderName;

    std::shared_ptr<Texture> texture(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> mainTexture() const { return texture(kMainTexture); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTexture, std::move(t)); }

    /// Where the texture of a property starts, in texture widths; (0, 0) unless set.
    Vector2 textureOffset(std::string_view property) const;
    void setTextureOffset(std::string_view property, const Vector2& offset);
    /// How often the texture of a property repeats; (1, 1) unless set.
    Vector2 textureScale(std::string_view property) const;
    void setTextureScale(std::string_view property, const Vector2& scale);
    Vector2 mainTextureOffset() const { return textureOffset(kMainTexture); }
    void setMainTextureOffset(const Vector2& o) { setTextureOffset(kMainTexture, o); }

    /// A copy with the same properties, named "<name> (Instance)".
    std::shared_ptr<Material> instantiate() const;

    void link(const AssetLookup& find, std::vector<std::string>& errors) override;

    /// Scene entry: {"type": "material", "shader": "Standard", "color": [1, 1, 1, 1],
    /// "mainTexture": "brick", "textureOffset": {"_MainTex": [0, 0]},
    /// "textureScale": {"_MainTex": [1, 1]}}. Texture names are resolved by linkAssets.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);

  private:
    struct Slot {
        std::shared_ptr<Texture> texture;
        std::string textureName;  // from the scene entry, until linked
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    Slot& slot(std::string_view property);
    const Slot* findSlot(std::string_view property) const;

    std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace engine
