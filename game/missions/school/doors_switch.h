#pragma once
// An entry door between campus areas: a player walking in is taken, behind the screen fade, from
// the area outside to the area behind the door and placed beside its guard. A door whose player
// is already inside (or of kind `outside`) only sends the pause button up and back.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"
#include "game/missions/school/area_doors.h"

namespace firebell {

class trackGameObjects;

class doorsSwitch : public engine::Behaviour {
    FIREBELL_TYPE(doorsSwitch)
  public:
    /// Which area this door leads into; set in the scene (default gym).
    doors schoolDoors = doors::gym;
    /// The level controller, found when the door is created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

}  // namespace firebell
