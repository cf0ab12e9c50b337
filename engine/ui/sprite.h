#pragma once
// Sprites: rectangles of a texture drawn flat. A sprite belongs to one collection (an atlas or a
// set of pages), and a 2-D sprite switches between the sprites of its collection by name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/media/asset_links.h"
#include "engine/media/texture.h"

namespace engine {

class SpriteCollection;

class Sprite : public Asset {
  public:
    explicit Sprite(std::string name = {}, std::shared_ptr<Texture> texture = nullptr,
                    Rect rect = {}, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    /// A sprite made at run time over a rectangle of a texture (a downloaded icon), named after it.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    std::string_view kind() const override { return "sprite"; }

    std::shared_ptr<Texture> texture;
    /// The part of the texture, in its pixels (from the top left, as the texture's rows run).
    Rect rect;
    /// The sprite's origin, 0..1 of its width and height from its bottom left (y up, as the world).
    Vector2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit.
    float pixelsPerUnit = 100;
    /// Size in world units.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    /// The name of the collection this sprite belongs to; empty for a sprite of its own.
    const std::string& collectionName() const { return collectionName_; }
    /// The collection itself once linked.
    std::shared_ptr<SpriteCollection> collection() const { return collection_.lock(); }
    /// The sprite `name` of this sprite's own collection, or null. Names not yet linked are
    /// looked up with `find`.
    std::shared_ptr<Sprite> sibling(std::string_view name, const AssetLookup& find) const;

    void link(const AssetLookup& find, std::vector<std::string>& errors) override;

    /// Scene entry: {"type": "sprite", "texture": "paperAtlas", "rect": [0, 0, 256, 256],
    /// "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "collection": "paper"}. Without a rectangle the
    /// sprite covers its whole texture.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);

  private:
    friend class SpriteCollection;
    std::string textureName_;
    std::string collectionName_;
    std::weak_ptr<SpriteCollection> collection_;
};

class SpriteCollection : public Asset, public std::enable_shared_from_this<SpriteCollection> {
  public:
    explicit SpriteCollection(std::string name = {}, std::vector<std::string> spriteNames = {})
        : Asset(std::move(name)), names_(std::move(spriteNames)) {}
    std::string_view kind() const override { return "spriteCollection"; }

    const std::vector<std::string>& spriteNames() const { return names_; }
    bool contains(std::string_view name) const;
    /// The linked sprite of that name, or null.
    std::shared_ptr<Sprite> find(std::string_view name) const;
    /// Adds a sprite (made at run time or not); it joins this collection.
    void add(std::shared_ptr<Sprite> sprite);

    void link(const AssetLookup& find, std::vector<std::string>& errors) override;

    /// Scene entry: {"type": "spriteCollection", "sprites": ["Paper_0", "Paper_1"]}.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);

  private:
    std::vector<std::string> names_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
