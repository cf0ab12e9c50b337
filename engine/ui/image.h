#pragma once
// A UI image: a sprite tinted with a colour, optionally only partly filled (bars, fades).
#include <memory>

#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Behaviour {
    FIREBELL_TYPE(Image)
  public:
    std::shared_ptr<Sprite> sprite;
    /// Tints the sprite; alpha 0 hides it (full-screen fades set alpha only).
    Color color = Color::white();

    /// The filled part, 0..1, drawn from the left; 1 shows the whole image.
    float fillAmount() const { return clamp01(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
