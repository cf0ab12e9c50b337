#pragma once
// The train's door leaves and their controller. The arrival animation's event opens them; the
// leaves slide along world z, the right ones towards +z and the left ones towards -z, and a
// timed snap puts them exactly where they belong whatever the slide reached.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/reflect/describe.h"

namespace firebell {

/// What the two leaf kinds share: the world position the leaf slides to.
class DoorLeaf : public engine::Behaviour {
  public:
    /// World position the leaf moves to.
    engine::Vector3 targetValue{0, 0, 0};

    /// Targets the leaf `amt` units open along world z from where it stands (negative closes).
    void SetDoorVector(float amt);

  protected:
    /// +1 for leaves that open towards +z, -1 for the others.
    virtual float opening() const = 0;
};

class RightDoor : public DoorLeaf {
    FIREBELL_TYPE(RightDoor)
  protected:
    float opening() const override { return 1; }
};

class LeftDoor : public DoorLeaf {
    FIREBELL_TYPE(LeftDoor)
  protected:
    float opening() const override { return -1; }
};

class TrainDoors : public engine::Behaviour {
    FIREBELL_TYPE(TrainDoors)
  public:
    /// Every RightDoor among the train's children, collected at start.
    std::vector<engine::Ref<RightDoor>> rightDoors;
    /// Every LeftDoor among the train's children, collected at start.
    std::vector<engine::Ref<LeftDoor>> leftDoors;
    /// While true the leaves slide towards their targets every frame.
    bool doorsMoving = false;

    /// Slides the leaves open, snaps them after 3 s and marks the train stopped at the platform.
    void OpenDoors();
    void CloseDoors();
    /// Puts every leaf on its target.
    void SecureDoors();

    void start() override;
    void update() override;

  private:
    void target(float amt);
    engine::Routine secureLater();
};

}  // namespace firebell
