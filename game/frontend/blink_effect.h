#pragma once
// Blinks the 2D sprite of its object: invisible, then visible, each for a random 0..1 s, for ever.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"
#include "engine/ui/sprite_renderer.h"

namespace firebell {

class BlinkEffect : public engine::Behaviour {
    FIREBELL_TYPE(BlinkEffect)
  public:
    /// The wait now running, seconds (0..1).
    float time = 0;

    void start() override;

  private:
    engine::Routine blink(engine::Ref<engine::SpriteRenderer> sprite);
    float nextWait();
};

}  // namespace firebell
