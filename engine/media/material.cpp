/*
 * Builds shaders and materials from scene entries and stores a material's textures, offsets and
 * scales in one slot per property. Loading happens in two steps: fromEntry() records the texture's
 * name, and link() later swaps it for the texture itself. Setters create a slot on demand, while
 * getters fall back to defaults without adding one.
 */
#include "engine/media/material.h"

#include "engine/media/asset_entry.h"

namespace engine {

std::shared_ptr<Asset> Shader::fromEntry(const std::string& name, const nlohmann::json& entry,
                                         std::string& error) {
    auto shader = std::make_shared<Shader>(name);
    if (!entry::checkKeys(entry, {"file"}, error) ||
        !entry::text(entry, "file", shader->file, error))
        return nullptr;
    return shader;
}

Material::Slot& Material::slot(std::string_view property) {
    auto it = slots_.find(property);
    // A new slot starts with no texture, offset (0, 0) and scale (1, 1), so setting one value
    // leaves the others neutral.
    if (it == slots_.end()) it = slots_.emplace(std::string(property), Slot{}).first;
    return it->second;
}

const Material::Slot* Material::findSlot(std::string_view property) const {
    auto it = slots_.find(property);
    return it == slots_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
    const Slot* s = findSlot(property);
    return s ? s->texture : nullptr;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    Slot& s = slot(property);
    s.texture = std::move(texture);
    // Drops any name still waiting for link(), so a texture set by code, even null, is not
    // replaced by the one from the scene entry.
    s.textureName.clear();
}

Vector2 Material::textureOffset(std::string_view property) const {
    const Slot* s = findSlot(property);
    return s ? s->offset : Vector2(0, 0);
}

void Material::setTextureOffset(std::string_view property, const Vector2& offset) {
    slot(property).offset = offset;
}

Vector2 Material::textureScale(std::string_view property) const {
    const Slot* s = findSlot(property);
    return s ? s->scale : Vector2(1, 1);
}

void Material::setTextureScale(std::string_view property, const Vector2& scale) {
    slot(property).scale = scale;
}

std::shared_ptr<Material> Material::instantiate() const {
    // The copy owns its slots but shares the textures they point to: a new offset affects only the
    // copy, while a change inside a texture shows in both.
    auto copy = std::make_shared<Material>(*this);
    copy->setName(name() + " (Instance)");
    return copy;
}

void Material::link(const AssetLookup& find, std::vector<std::string>& errors) {
    for (auto& [_, s] : slots_) {
        if (s.textureName.empty() || s.texture) continue;
        s.texture = resolveAsset<Texture>(find, *this, s.textureName, "texture", errors);
        // A name that did not resolve stays in the slot, so another link() call tries it again.
        if (s.texture) s.textureName.clear();
    }
}

std::shared_ptr<Asset> Material::fromEntry(const std::string& name, const nlohmann::json& entry,
                                           std::string& error) {
    auto m = std::make_shared<Material>(name);
    std::string texture;
    std::vector<std::pair<std::string, Vector2>> offsets, scales;
    if (!entry::checkKeys(
            entry, {"shader", "color", "mainTexture", "textureOffset", "textureScale"}, error) ||
        !entry::text(entry, "shader", m->shaderName, error) ||
        !entry::color(entry, "color", m->color, error) ||
        !entry::text(entry, "mainTexture", texture, error) ||
        !entry::vector2Table(entry, "textureOffset", offsets, error) ||
        !entry::vector2Table(entry, "textureScale", scales, error))
        return nullptr;
    // Without a texture name no slot is made here; offsets and scales below may still create or
    // extend slots, including this one.
    if (!texture.empty()) m->slot(kMainTexture).textureName = std::move(texture);
    for (auto& [property, v] : offsets)
        m->setTextureOffset(property, v);
    for (auto& [property, v] : scales)
        m->setTextureScale(property, v);
    return m;
}

}  // namespace engine
