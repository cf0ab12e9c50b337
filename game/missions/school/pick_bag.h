#pragma once
// A bag to collect: the player walking in takes it (it disappears and "runTxt" shows for 2 s)
// and carries it to the level's escape point. It is taken once: its box collider goes off.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"
#include "game/missions/school/carried_item.h"

namespace firebell {

class pickBag : public engine::Behaviour, public CarriedItem {
    FIREBELL_TYPE(pickBag)
  public:
    void onTriggerEnter(engine::Collider& other) override;
    bool carried() const override { return carried_; }

    /// Delayed call 2 s after the bag is taken.
    void hideRunTxt();

  private:
    bool carried_ = false;
    FaultLog faults_;
};

}  // namespace firebell
