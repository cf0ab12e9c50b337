/*
 * Gives each leaf a world target measured from where it stands, then slides it there frame by
 * frame while doorsMoving is set. OpenDoors also schedules the snap and marks the train stopped,
 * which begins the display's dwell; after CloseDoors the snap is left to the train's own departure
 * routine.
 */
#include "game/station/train_doors.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/station/train1.h"

namespace firebell {

namespace {
// How far a leaf slides, in world units.
constexpr float kLeafTravel = 0.8f;
constexpr double kSnapAfter = 3.0;
}  // namespace

void DoorLeaf::SetDoorVector(float amt) {
    // A left leaf at z 5 opens by 0.8 to 4.2, and closing by -0.8 brings it back to 5. Started
    // from 4.3 it would end at 5.1, so the leaf must be snapped open before it is closed.
    targetValue = transform().position() + engine::Vector3(0, 0, opening() * amt);
}

void TrainDoors::start() {
    rightDoors.clear();
    leftDoors.clear();
    for (RightDoor* leaf : gameObject().getComponentsInChildren<RightDoor>(true))
        rightDoors.emplace_back(leaf);
    for (LeftDoor* leaf : gameObject().getComponentsInChildren<LeftDoor>(true))
        leftDoors.emplace_back(leaf);
}

void TrainDoors::target(float amt) {
    for (auto& leaf : rightDoors)
        if (leaf) leaf->SetDoorVector(amt);
    for (auto& leaf : leftDoors)
        if (leaf) leaf->SetDoorVector(amt);
}

void TrainDoors::OpenDoors() {
    target(kLeafTravel);
    doorsMoving = true;
    startRoutine(secureLater());
    if (auto* train = runtime().findObjectOfType<Train1>())
        train->trainStopped = true;
    else
        log("TrainDoors: no Train1 in the scene");
}

void TrainDoors::CloseDoors() {
    target(-kLeafTravel);
    doorsMoving = true;
}

// The snap leaves doorsMoving set; the slide then simply keeps the leaves at their targets.
engine::Routine TrainDoors::secureLater() {
    co_await engine::seconds(kSnapAfter);
    SecureDoors();
}

void TrainDoors::SecureDoors() {
    for (auto& leaf : rightDoors)
        if (leaf) leaf->transform().setPosition(leaf->targetValue);
    for (auto& leaf : leftDoors)
        if (leaf) leaf->transform().setPosition(leaf->targetValue);
}

void TrainDoors::update() {
    if (!doorsMoving) return;
    const float t = runtime().time().deltaTime;
    // The share covered per frame is the frame time itself, so after 3 s about 5 % of the way is
    // still left, some 0.04 of 0.8 units, which the snap makes up.
    auto slide = [t](DoorLeaf& leaf) {
        engine::Transform& at = leaf.transform();
        at.setPosition(engine::slerp(at.position(), leaf.targetValue, t));
    };
    for (auto& leaf : rightDoors)
        if (leaf) slide(*leaf);
    for (auto& leaf : leftDoors)
        if (leaf) slide(*leaf);
}

void RightDoor::describe(engine::Describe<RightDoor>& d) {
    // A pointer to an inherited member has the base class's type even when named through
    // RightDoor, so the value type is spelled out.
    d.field<engine::Vector3>("targetValue", &RightDoor::targetValue);  // declared by DoorLeaf
    d.op<void, float>("SetDoorVector", &RightDoor::SetDoorVector);
}
FIREBELL_COMPONENT(RightDoor)

void LeftDoor::describe(engine::Describe<LeftDoor>& d) {
    d.field<engine::Vector3>("targetValue", &LeftDoor::targetValue);  // declared by DoorLeaf
    d.op<void, float>("SetDoorVector", &LeftDoor::SetDoorVector);
}
FIREBELL_COMPONENT(LeftDoor)

void TrainDoors::describe(engine::Describe<TrainDoors>& d) {
    d.field("rightDoors", &TrainDoors::rightDoors);
    d.field("leftDoors", &TrainDoors::leftDoors);
    d.field("doorsMoving", &TrainDoors::doorsMoving);
    d.op("OpenDoors", &TrainDoors::OpenDoors);
    d.op("CloseDoors", &TrainDoors::CloseDoors);
    d.op("SecureDoors", &TrainDoors::SecureDoors);
}
FIREBELL_COMPONENT(TrainDoors)

}  // namespace firebell
