#pragma once
// The 2-D sprite on an object, and the clipped sprite whose visible part is a rectangle of it
// (progress and health bars). Both are renderers, so switching "every renderer" of an object
// switches its sprites too.
#include <memory>
#include <string_view>

#include "engine/media/renderer.h"
#include "engine/ui/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
    FIREBELL_TYPE(SpriteRenderer)
  public:
    std::shared_ptr<Sprite> sprite;
    /// Tints the sprite; alpha 0 hides it.
    Color color = Color::white();
    /// Sprites of higher order draw over lower ones.
    int sortingOrder = 0;

    /// Switches to the sprite `name` of the current sprite's own collection. An unknown name (or
    /// no current sprite to take the collection from) logs one line and keeps the sprite.
    bool setSprite(std::string_view name);

  private:
    void setSpriteOp(std::string name) { setSprite(name); }
};

class ClippedSprite : public SpriteRenderer {
    FIREBELL_TYPE(ClippedSprite)
  public:
    /// The visible part as x, y, width, height, each 0..1 of the sprite from its bottom left.
    Rect clipRect() const { return {clipX_, clipY_, clipWidth_, clipHeight_}; }
    /// Sets the visible part, clamped to the sprite (a width of 2 shows the whole width).
    void setClipRect(const Rect& r);

  private:
    float clipX_ = 0;
    float clipY_ = 0;
    float clipWidth_ = 1;
    float clipHeight_ = 1;
};

}  // namespace engine
