/*
 * Switches a sprite by name within the current sprite's collection, and limits the visible part of
 * a clipped sprite to the sprite's bounds.
 */
#include "engine/ui/sprite_renderer.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
    d.inherit<Renderer>();
    d.field("sprite", &SpriteRenderer::sprite);
    d.field("color", &SpriteRenderer::color);
    d.field("sortingOrder", &SpriteRenderer::sortingOrder);
    d.op("setSprite", &SpriteRenderer::setSpriteOp);
}
FIREBELL_COMPONENT(SpriteRenderer)

bool SpriteRenderer::setSprite(std::string_view name) {
    const GameObject& self = gameObject();
    // The lookup starts from this object, and sibling falls back on it for names its collection
    // has not linked yet.
    auto near = [&self](std::string_view n) { return findAssetNear(self, n); };
    std::shared_ptr<Sprite> next = sprite ? sprite->sibling(name, near) : nullptr;
    // Without a current sprite there is no collection to search, so this ends in the same log
    // line, with "(none)" as the collection.
    if (!next) {
        const std::string collection =
            sprite && !sprite->collectionName().empty() ? sprite->collectionName() : "(none)";
        log("No sprite " + std::string(name) + " in collection " + collection + " of " +
            self.name());
        return false;
    }
    sprite = std::move(next);
    return true;
}

void ClippedSprite::describe(Describe<ClippedSprite>& d) {
    d.inherit<SpriteRenderer>();
    d.field("clipX", &ClippedSprite::clipX_);
    d.field("clipY", &ClippedSprite::clipY_);
    d.field("clipWidth", &ClippedSprite::clipWidth_);
    d.field("clipHeight", &ClippedSprite::clipHeight_);
}
FIREBELL_COMPONENT(ClippedSprite)

void ClippedSprite::setClipRect(const Rect& r) {
    clipX_ = clamp01(r.x);
    clipY_ = clamp01(r.y);
    // The position is clamped first because it limits the size: x 0.75 with width 2 leaves 0.25,
    // and x 1 leaves nothing visible.
    clipWidth_ = std::clamp(r.width, 0.0f, 1.0f - clipX_);
    clipHeight_ = std::clamp(r.height, 0.0f, 1.0f - clipY_);
}

}  // namespace engine
