#pragma once
// A locked door of the fire-rescue levels ("doors5", "doors10", "doors11", "doors12"): while the
// fireman stands in its trigger volume it offers the on-screen open-door button, whose press is
// the level controller's openDoor. No button is offered while a door is being opened, and the
// kick removes this component from a door it opened, so that door never offers it again.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"
#include "game/level/locked_door.h"

namespace firebell {

class scriptVariables;

class doorOpen : public LockedDoor {
    FIREBELL_TYPE(doorOpen)
  public:
    /// The scene registry, found when the door is created.
    engine::Ref<scriptVariables> myVars;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

  private:
    bool isLockedDoor() const;
    void setButton(bool shown);

    FaultLog faults_;
};

}  // namespace firebell
