#pragma once
// Small helpers the truck, crane and loading scenes place: the swap from one vehicle to another,
// the picked-up and delivered trains, a wheel spinner, the destination marker and name-tag
// hints, and the crash action. (The button-arrow hint is the school's showCollider.)
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

/// A trigger that moves the player from `FirstCarname` to `SecondCarName`, once per level.
class repositionVehicle : public engine::Behaviour {
    FIREBELL_TYPE(repositionVehicle)
  public:
    /// Local position given to the vehicle left behind.
    engine::Vector3 Pos{0, 0, 0};
    /// World Euler angles (degrees) given to the vehicle left behind.
    engine::Vector3 rot{0, 0, 0};
    /// Scene name of the vehicle the player leaves.
    std::string FirstCarname;
    /// Scene name of the vehicle the player takes over.
    std::string SecondCarName;

    void onTriggerEnter(engine::Collider& other) override;
    /// The hand-over itself: the first vehicle stands, the second drives, "button5" slides to
    /// x = 4. The arguments are kept for the scenes that bind them; they change nothing.
    void reposTruck(const std::string& target = {}, const std::string& tarText = {});

  private:
    FaultLog faults_;
};

/// A train tagged "train" that enters is taken away and shown as carried (`dumTrain`).
class pickTrain : public engine::Behaviour {
    FIREBELL_TYPE(pickTrain)
  public:
    engine::Ref<engine::GameObject> dumTrain;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

/// The carried train ("dumTrain") that enters is delivered: the level's train shows and the
/// goal check runs.
class showTrain : public engine::Behaviour {
    FIREBELL_TYPE(showTrain)
  public:
    /// Delivered train of levels 2, 5 and 7.
    engine::Ref<engine::GameObject> DTrain;
    /// Delivered trains: 1 in levels 3 and 8, 2 in level 6.
    std::vector<engine::Ref<engine::GameObject>> Trains;
    /// The collider handed to the goal check.
    engine::Ref<engine::Collider> col;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

/// Spins its object about its own x axis at 400 degrees a second of physics time.
class rotTyres : public engine::Behaviour {
    FIREBELL_TYPE(rotTyres)
  public:
    void fixedUpdate() override;
};

/// The destination marker "destPoint": grows in, then shrinks away 4 s after it has grown.
class showDest : public engine::Behaviour {
    FIREBELL_TYPE(showDest)
  public:
    /// Grows the marker to full size over 1 s after 0.5 s; hidetags follows when it lands.
    void ShowDest();
    /// Shrinks the marker to nothing over 1 s after 4 s.
    void hidetags();

  private:
    engine::Routine show();
    FaultLog faults_;
};

/// The name tags "tag1" and "tag2" of level 1: shown once the level controller sets `showtag`,
/// then shrunk away 4 s after they have grown.
class tagScrript : public engine::Behaviour {
    FIREBELL_TYPE(tagScrript)
  public:
    void update() override;
    /// Shrinks both tags to nothing over 1 s after 4 s.
    void hidetags();

  private:
    engine::Routine showTags();
    FaultLog faults_;
};

/// The crash action: the level is lost as a crash, with one vibration.
class hurdleDectecter : public engine::Behaviour {
    FIREBELL_TYPE(hurdleDectecter)
  public:
    void harrja();

  private:
    FaultLog faults_;
};

}  // namespace firebell
