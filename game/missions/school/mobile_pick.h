#pragma once
// A confiscated phone to collect: as the bag (pick_bag.h), and taking it counts the player as
// inside the corridors, so a corridor exit door then takes the player outdoors. Unlike the other
// pickups it answers only a collider whose own object is tagged "Player".
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"
#include "game/missions/school/carried_item.h"

namespace firebell {

class mobilePick : public engine::Behaviour, public CarriedItem {
    FIREBELL_TYPE(mobilePick)
  public:
    void onTriggerEnter(engine::Collider& other) override;
    bool carried() const override { return carried_; }

    /// Delayed call 2 s after the phone is taken.
    void hideRunTxt();

  private:
    bool carried_ = false;
    FaultLog faults_;
};

}  // namespace firebell
