/*
 * Builds sprites and sprite collections from scene entries and connects them afterwards. fromEntry
 * stores only names; link later resolves them through the lookup, reporting failures in `errors`.
 * Either side may be linked first, since each skips what is already connected. A collection holds
 * its sprites strongly while a sprite points back weakly, so the two do not keep each other alive.
 */
#include "engine/ui/sprite.h"

#include <algorithm>

#include "engine/media/asset_entry.h"

namespace engine {

// A scale of zero or below becomes 100 pixels per unit, which keeps it usable as a divisor.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
               float pixelsPerUnit)
    : Asset(std::move(name)),
      texture(std::move(texture)),
      rect(rect),
      pivot(pivot),
      pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    // The name is taken before `texture` is moved from; without a texture it is empty.
    std::string name = texture ? texture->name() : std::string();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot,
                                    pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::sibling(std::string_view name, const AssetLookup& find) const {
    // Before linking there is no collection pointer yet, so the stored name is looked up instead.
    std::shared_ptr<SpriteCollection> own = collection();
    if (!own && !collectionName_.empty() && find)
        own = std::dynamic_pointer_cast<SpriteCollection>(find(collectionName_));
    if (!own || !own->contains(name)) return nullptr;
    // A collection can list a name whose sprite it has not linked yet; the general lookup covers
    // that case.
    if (auto linked = own->find(name)) return linked;
    return find ? std::dynamic_pointer_cast<Sprite>(find(name)) : nullptr;
}

void Sprite::link(const AssetLookup& find, std::vector<std::string>& errors) {
    if (!textureName_.empty() && !texture) {
        texture = resolveAsset<Texture>(find, *this, textureName_, "texture", errors);
        // A rectangle of zero width and height means the whole texture, whose size is known only
        // once it is resolved.
        if (texture && rect.width == 0 && rect.height == 0)
            rect = {0, 0, static_cast<float>(texture->width()),
                    static_cast<float>(texture->height())};
    }
    if (collectionName_.empty() || collection()) return;
    auto own =
        resolveAsset<SpriteCollection>(find, *this, collectionName_, "sprite collection", errors);
    if (!own) return;
    // Membership must be stated on both sides: a sprite naming a collection that does not list it
    // stays unattached.
    if (!own->contains(name())) {
        errors.push_back("sprite \"" + name() + "\": collection \"" + collectionName_ +
                         "\" does not list it");
        return;
    }
    collection_ = own;
}

std::shared_ptr<Asset> Sprite::fromEntry(const std::string& name, const nlohmann::json& entry,
                                         std::string& error) {
    auto s = std::make_shared<Sprite>(name);
    if (!entry::checkKeys(entry, {"texture", "rect", "pivot", "pixelsPerUnit", "collection"},
                          error) ||
        !entry::text(entry, "texture", s->textureName_, error) ||
        !entry::rect(entry, "rect", s->rect, error) ||
        !entry::vector2(entry, "pivot", s->pivot, error) ||
        !entry::number(entry, "pixelsPerUnit", s->pixelsPerUnit, error) ||
        !entry::atLeast(s->pixelsPerUnit, 0.001f, "pixelsPerUnit", error) ||
        !entry::text(entry, "collection", s->collectionName_, error))
        return nullptr;
    return s;
}

bool SpriteCollection::contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::shared_ptr<Sprite> SpriteCollection::find(std::string_view name) const {
    for (const auto& s : sprites_)
        if (s->name() == name) return s;
    return nullptr;
}

// Adding a second sprite of the same name replaces the first and moves it to the end, while the
// name stays listed once. Null is ignored. The collection must already be owned by a shared_ptr,
// or the back pointer set here would be empty.
void SpriteCollection::add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    if (!contains(sprite->name())) names_.push_back(sprite->name());
    sprite->collectionName_ = name();
    sprite->collection_ = weak_from_this();
    std::erase_if(sprites_, [&](const auto& s) { return s->name() == sprite->name(); });
    sprites_.push_back(std::move(sprite));
}

void SpriteCollection::link(const AssetLookup& find, std::vector<std::string>& errors) {
    for (const std::string& n : names_) {
        // `this->` is needed because the lookup parameter hides the member function. Sprites
        // already held are skipped, so linking again adds no duplicates.
        if (this->find(n)) continue;
        auto sprite = resolveAsset<Sprite>(find, *this, n, "sprite", errors);
        if (!sprite) continue;
        // A sprite that names no collection joins the first one that lists it.
        if (sprite->collectionName_.empty()) sprite->collectionName_ = name();
        // A sprite that names another collection is still held here, but its back pointer is left
        // to that other one.
        if (sprite->collectionName_ == name()) sprite->collection_ = weak_from_this();
        sprites_.push_back(std::move(sprite));
    }
}

std::shared_ptr<Asset> SpriteCollection::fromEntry(const std::string& name,
                                                   const nlohmann::json& entry,
                                                   std::string& error) {
    auto c = std::make_shared<SpriteCollection>(name);
    if (!entry::checkKeys(entry, {"sprites"}, error) || !entry::require(entry, "sprites", error) ||
        !entry::names(entry, "sprites", c->names_, error))
        return nullptr;
    return c;
}

}  // namespace engine
