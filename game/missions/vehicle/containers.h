#pragma once
// The crane and lifter levels: the hook takes a container, the drop zone "showCont" plays the
// level's drop (cameras, trucks, arrows and the crane buttons move on) and a lifter carries a
// container to its platform. What happens is chosen by the stored level; levels without a row
// play only the common steps.
//
// Rules beyond the plain sequence:
// - The drop's completion runs once per level: in level 3 a second drop during the first one's
//   wait completes the level, and the end of that wait does not complete it again.
// - The completion is the goal check's met-goal path: a drop that completes wins the level.
// - A lift that sends the parking goal ahead leaves it open: the vehicle driving into it wins.
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

/// On the crane hook's trigger volume: hooks a "pickCont" container while the hook is free.
class pickContainers : public engine::Behaviour {
    FIREBELL_TYPE(pickContainers)
  public:
    /// Switched on at the first hooking that straightens the container.
    engine::Ref<engine::GameObject> col;
    /// Guidance arrows of the hooking steps (0 to 3).
    std::vector<engine::Ref<engine::GameObject>> Arrws;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    /// Puts the hooked container straight under the hook; false when the level has no such step.
    bool levelSteps();
    FaultLog faults_;
};

/// On the drop zone "showCont": plays the drop of a hooked container, and in level 1 watches the
/// crane's slew for the one-time "indi2" hint.
class dropContainer : public engine::Behaviour {
    FIREBELL_TYPE(dropContainer)
  public:
    /// Containers switched on by the drop steps (0 to 3).
    std::vector<engine::Ref<engine::GameObject>> Containers;
    /// Guidance arrows of the drop steps (1 to 3).
    std::vector<engine::Ref<engine::GameObject>> arrows;
    /// The truck's collider ("Colliders") handed to the goal check when a drop completes.
    engine::Ref<engine::Collider> col;
    /// The hook lock: a container hangs on the hook and its drop has not ended.
    bool oneByOne = false;

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Ref<engine::GameObject> crane_;
    engine::Routine drop(engine::Ref<engine::GameObject> container);
    engine::Routine firstDrop(int level);
    engine::Routine eighthLevelDrop();
    void secondDrop(int level);
    void end();
    void complete();
    void rodRetract();
    void flatbedPlacement();
    void craneDown();
    void cameraToDriving();
    void loadLastTruck();
    void drivingCamOn();
    void drivingBack();
    void thirdTruckHandOver(int level);
    void containerOn(int index);
    void arrow(int index, bool on);
    void levelPart(int index, bool on);

    bool completed_ = false;
    FaultLog faults_;
};

/// On a lifter's trigger volume: 1.5 s after a "liftCont" container enters, it sits on "Lifter".
class liftContainer : public engine::Behaviour {
    FIREBELL_TYPE(liftContainer)
  public:
    /// Pose template: a lifted container takes its local position and rotation.
    engine::Ref<engine::GameObject> dumCont;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine lift(engine::Ref<engine::GameObject> container);
    FaultLog faults_;
};

}  // namespace firebell
