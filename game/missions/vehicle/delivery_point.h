#pragma once
// The delivery point "DeliveryPoint" that a truck route ends at: the truck that drives in stands
// still while the load comes off, and on routes with several stops (levels 6 to 8) the screen
// fades and the point jumps to the next stop; after the last one the parking goal takes its
// place and driving into it wins the level.
//
// Rules beyond the plain sequence:
// - The truck that arrived is the one frozen and released (in levels 6 to 8 the first flatbed is
//   switched off by then), and its throttle is let go so it stands for the whole stop.
// - An arrival while an earlier stop is still being served is not a stop: the truck is still
//   standing at the old point, so it must not count as the next one.
// - The pause button and the clock come back where the level HUD shows them.
// - A stop that ends the drive (a fire engine brought to the fires) has a `crew`: the vehicle
//   stays parked, its camera goes off and the crew on foot, with the camera that follows them,
//   is what is played from then on. The level's action buttons are the crew's, so they wait
//   for it (the controller's `crewRiding`).
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

class deliveryPoint : public engine::Behaviour {
    FIREBELL_TYPE(deliveryPoint)
  public:
    /// The driving camera, switched on when driving resumes after a crane drop.
    engine::Ref<engine::GameObject> drivingCam;
    /// Work cameras; element 0 is the crane camera.
    std::vector<engine::Ref<engine::GameObject>> cams;
    /// Switched on once the vehicle is unloaded: who gets out and plays on foot, and their
    /// camera; empty (the default) lets the vehicle drive on.
    std::vector<engine::Ref<engine::GameObject>> crew;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// The unloading: the HUD back, then 0.5 s later audio, clock and controls and the truck.
    void showUnloadAnim();
    /// The object `name` gets local position `position` and local Euler angles `rotation`.
    void moveParkingPoint(const std::string& name, const engine::Vector3& position,
                          const engine::Vector3& rotation);

  private:
    engine::Routine arrival(engine::Ref<engine::GameObject> truck);
    engine::Routine unloading();
    /// Moves the points for the route's stop `count` of `level`; false when the table has none.
    bool nextStop(int level, int count, bool& last);

    engine::Ref<trackGameObjects> tObj;
    engine::Ref<engine::GameObject> truck_;
    bool serving_ = false;
    FaultLog faults_;
};

}  // namespace firebell
