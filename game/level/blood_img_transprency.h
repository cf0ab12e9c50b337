#pragma once
// The blinking blood overlay of a player standing in a fire: the registry's `bloodImg` pulses
// from alpha 0.8 through 0.3 to 0 every 0.6 s until `stopCoroutine` is set, and then stops at the
// end of the pulse it is in (alpha 0).
#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

class bloodImgTransprency : public engine::Behaviour {
    FIREBELL_TYPE(bloodImgTransprency)
  public:
    /// The level controller, found on the first frame.
    engine::Ref<trackGameObjects> mainScript;
    /// When true the overlay stops blinking at the end of the current pulse.
    bool stopCoroutine = false;

    void start() override;

    /// The blinking, as a sequence for the component that starts it (the fire the player
    /// stands in), so that it ends with that component.
    static engine::Routine startTranspaernt(engine::Ref<bloodImgTransprency> overlay);

  private:
    void setAlpha(float alpha, bool enable);

    FaultLog faults_;
};

}  // namespace firebell
