#pragma once
// A character pacing to and fro: its animator walks ("walk" on) and every `rotationWait`
// seconds it turns about, for as long as it is switched on.
#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

class animatorStateXChecker : public engine::Behaviour {
    FIREBELL_TYPE(animatorStateXChecker)
  public:
    /// Seconds between two turns; set in the scene.
    float rotationWait = 0;

    void awake() override;
    void onEnable() override;

  private:
    engine::Routine pace();

    engine::RoutineHandle pacing_{};
    FaultLog faults_;
};

}  // namespace firebell
