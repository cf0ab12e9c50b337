#pragma once
// Medicine at the medicine point: the player walking in takes it, the controls and HUD leave,
// the screen fades and the main camera is off for 5 s (a scene camera shows the cut), then the
// HUD returns where the level shows it, "escapeTxt" shows and the finish point appears; 2 s later
// the medicine point goes. The clock is stopped for those 7 s and an exit door does not restart
// it meanwhile. A level lost during the cut keeps its panel alone on screen: the clock, controls,
// HUD, message and finish point stay away.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"
#include "game/missions/school/carried_item.h"
#include "game/missions/school/mission_clock.h"

namespace firebell {

class trackGameObjects;

class medScript : public engine::Behaviour, public CarriedItem, public ClockHolder {
    FIREBELL_TYPE(medScript)
  public:
    /// The medicine has been taken (false when created).
    bool once = false;
    /// The level controller, found when created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    bool carried() const override { return once; }
    bool holdsClock() const override { return cut_; }

  private:
    engine::Routine takeMedicine();

    bool cut_ = false;
    FaultLog faults_;
};

}  // namespace firebell
