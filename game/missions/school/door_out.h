#pragma once
// An exit door of a campus area: a player walking in is taken back out behind the screen fade
// and placed beside the guard outside; a second later the level clock runs again. The clock is
// only restarted while the level is in play and no mission sequence holds it (mission_clock.h):
// a passage after a loss, a win or during the medicine's cut leaves it stopped.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"
#include "game/missions/school/area_doors.h"

namespace firebell {

class trackGameObjects;

class doorOut : public engine::Behaviour {
    FIREBELL_TYPE(doorOut)
  public:
    /// Which area this door leads out of; set in the scene (default gym).
    doors schoolDoors = doors::gym;
    /// The level controller, found when the door is created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// Delayed call 1 s after each passage: the level clock runs again.
    void startTimeAgain();

  private:
    engine::Routine leave(engine::Ref<engine::GameObject> body);

    FaultLog faults_;
};

}  // namespace firebell
