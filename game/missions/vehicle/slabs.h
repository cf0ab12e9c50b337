#pragma once
// The loading levels: a lifting vehicle picks up a piece (slab, cement bag or bricks) at a
// pick-up volume and hands it over to a truck bed, one piece at a time. After the level's last
// load the truck takes over, the lifter is frozen and the parking goal waits at the destination;
// driving the truck into it wins the level.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

/// On the hand-over volume that "SlabContainer" enters: puts the carried piece onto the truck.
class loadSlabs : public engine::Behaviour {
    FIREBELL_TYPE(loadSlabs)
  public:
    /// Pose templates on the truck bed.
    engine::Ref<engine::GameObject> slab1;
    engine::Ref<engine::GameObject> slab2;
    engine::Ref<engine::GameObject> slab3;
    engine::Ref<engine::GameObject> slab4;
    /// The last load is done: the pick-up arrow stays off.
    bool hideArrow = false;

    void onTriggerEnter(engine::Collider& other) override;
    /// Ends the loading: the truck can drive, the lifter stands, "button5" slides away.
    void showDest();

  private:
    engine::GameObject* slab(int number);
    FaultLog faults_;
};

/// On the pick-up volume: takes one piece of the level's kind onto the lifter ("Slabs").
class liftSlab : public engine::Behaviour {
    FIREBELL_TYPE(liftSlab)
  public:
    /// Pose template of a lifted piece (world position; world rotation in levels 4 and 8).
    engine::Ref<engine::GameObject> tempSlab;
    /// The object carrying the loadSlabs whose `hideArrow` is read.
    engine::Ref<engine::GameObject> col;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

}  // namespace firebell
