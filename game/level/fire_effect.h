#pragma once
// The burning effect of a fire. Putting the fire out calls its stop operation: the flames die
// down, and once they have (the stop duration plus 2 s) the level is won if that was its last
// fire; the fire object is removed either way.
#include "engine/core/component.h"

namespace firebell {

class trackGameObjects;

class fireEffect : public engine::Behaviour {
    FIREBELL_TYPE(fireEffect)
  public:
    /// Seconds the flames take to die down after stop; set in the scene.
    float stopDuration = 0;
    /// The level controller, found when the effect is created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    /// Stops the flames; a second call does nothing.
    void stop();

  private:
    engine::Routine burnOut();
    bool stopped_ = false;
};

}  // namespace firebell
