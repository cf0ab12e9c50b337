#pragma once
// The menu music holder. The music plays on through every scene load; a menu scene entered again
// brings its own holder, which steps aside for the one already playing.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class BgSoundController : public engine::Behaviour {
    FIREBELL_TYPE(BgSoundController)
  public:
    /// The live holder, or null when none is.
    static BgSoundController* Instance();

    void awake() override;

  private:
    static engine::Ref<BgSoundController> instance;
};

}  // namespace firebell
