#pragma once
// A trigger area where a guard takes over from a placeholder: when the player arrives, the
// placeholder character goes, the guard starts showing with its area, and the area's marker
// leaves the mini-map. It fires once (the area's box collider goes with it).
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class activeCharacters : public engine::Behaviour {
    FIREBELL_TYPE(activeCharacters)
  public:
    /// The placeholder character shown until the player arrives; set in the scene.
    engine::Ref<engine::GameObject> dumyChar;
    /// The guard whose environCheck is enabled when the player arrives; set in the scene.
    engine::Ref<engine::GameObject> guardScript;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

}  // namespace firebell
