#pragma once
// What the level controller needs of a locked door that a mission puts in the level (the school
// mission's doorOpen): whether it offers the open-door button now, so the level shows that
// button with the others, and taking the offer back when the door is opened. The controller
// removes the component from a door kicked open for good, so that door never offers it again.
// The level knows doors only through this class, so it never depends on the mission that
// places them.
#include "engine/core/component.h"

namespace firebell {

class LockedDoor : public engine::Behaviour {
  public:
    /// The fireman stands at the door and its open-door button is offered (default false).
    bool btnEnable = false;
};

}  // namespace firebell
