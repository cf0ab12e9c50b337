/*
 * Three trigger components carry containers through a level, choosing their steps by the stored
 * level and by progress kept in GameManager. The hook takes the lock `oneByOne` on the drop zone
 * and parents the container to itself; the zone plays a drop only while that lock is held, and
 * frees it at the end so that the next container can be hooked. The lifter works apart from the
 * lock. Several steps wait inside routines, so other triggers can fire between two lines of one
 * drop.
 */
#include "game/missions/vehicle/containers.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/saturating.h"
#include "engine/reflect/describe.h"
#include "engine/tween/tween.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "game/missions/vehicle/delivery_point.h"
#include "game/missions/vehicle/vehicle_steps.h"
#include "game/services/services.h"
#include "game/state/game_manager.h"
#include "game/state/progress_keys.h"

namespace firebell {

namespace {

using engine::Vector3;

constexpr std::string_view kHookable = "pickCont";
constexpr std::string_view kLiftable = "liftCont";
constexpr std::string_view kFlatbed = "Model_Trucks_Flatbed";
constexpr std::string_view kSecondFlatbed = "Model_Trucks_Flatbed1";
constexpr std::string_view kThirdTruck = "Model_Trucks_Flatbed2";
constexpr std::string_view kTrailer = "Model_Trailer";
constexpr std::string_view kCrane = "Excavator1";
constexpr std::string_view kParking = "PakingPoint";
constexpr std::string_view kDelivery = "DeliveryPoint";

constexpr float kHookedX = -0.16f;
constexpr float kRodSeconds = 0.01f;
constexpr double kLevel3Wait = 1.5;
constexpr double kLevel6Wait = 0.5;
constexpr double kHandOverWait = 2;
constexpr double kLiftWait = 1.5;
// The z of the crane's world rotation between these: the arm is slewed over the truck.
constexpr float kSlewLow = -0.5383251f;
constexpr float kSlewHigh = -0.4390675f;

const Vector3 kCraneDown{-90, 0, 0};
const Vector3 kFarGoal{100, 31.06f, 798.9f};
const Vector3 kFarGoalTurn{90, -126.31f, 0};
const Vector3 kDropZoneAtTruck{73.84f, 31.69f, 162.19f};

// Null when the scene has no "showCont" or the object carries no dropContainer; the hook reports
// both cases alike.
dropContainer* dropZone(engine::Runtime& runtime) {
    engine::GameObject* zone = runtime.find("showCont");
    return zone ? zone->getComponent<dropContainer>() : nullptr;
}

}  // namespace

// Hooking.

void pickContainers::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& container = other.gameObject();
    if (!container.compareTag(kHookable)) return;
    dropContainer* zone = dropZone(runtime());
    if (!zone) {
        faults_.report(*this, "pickContainers: no dropContainer on \"showCont\"");
        return;
    }
    // The lock is held until the drop ends, so a second container touching the hook is ignored
    // while one hangs there.
    if (zone->oneByOne) return;
    engine::GameObject* hook = vehicle::named(*this, faults_, "huk");
    if (!hook) return;
    // Taken only once the hook is found; otherwise a missing hook would leave the lock held with
    // nothing hanging to release it.
    zone->oneByOne = true;
    container.transform().setParent(&hook->transform());
    if (!levelSteps()) return;
    Vector3 at = container.transform().localPosition();
    at.x = kHookedX;
    container.transform().setLocalPosition(at);
    GameManager& game = GameManager::Instance(runtime());
    if (!game.rotArrows) {
        setObjectActive(col, true, "pickContainers: col", *this, faults_);
        game.rotArrows = true;
    }
}

// Decides whether the caller straightens the container and, as a side effect, moves the target
// name and the arrows on. Levels 1 and 6 straighten at every hooking, level 8 at its first; levels
// 3 and 7 only move the guidance on.
bool pickContainers::levelSteps() {
    GameManager& game = GameManager::Instance(runtime());
    auto swapArrows = [&](int off, int on) {
        setElementActive(Arrws, off, false, "pickContainers: Arrws", *this, faults_);
        setElementActive(Arrws, on, true, "pickContainers: Arrws", *this, faults_);
    };
    switch (storedLevel(runtime())) {
        case 1:
        case 6:
            return true;
        case 3:
        case 7:
            // The flag lives in GameManager and makes this a one-time step: later hookings leave
            // the arrows alone while it stays set.
            if (!game.firstArrow) {
                game.objName = kFlatbed;
                swapArrows(0, 1);
                game.firstArrow = true;
            }
            return false;
        case 8:
            engine::countUp(game.eighthlevelCounter);
            if (game.eighthlevelCounter == 1) return true;
            // The second hooking picks its arrows by `secArrow`: when false, 0 gives way to 1 and
            // the flag is set; when true, 2 gives way to 3 and the flag is cleared. Counts above 2
            // change nothing here.
            if (game.eighthlevelCounter == 2) {
                if (game.secArrow) {
                    game.secArrow = false;
                    swapArrows(2, 3);
                } else {
                    game.objName = kFlatbed;
                    swapArrows(0, 1);
                    game.secArrow = true;
                }
            }
            return false;
        default:
            return false;
    }
}

void pickContainers::describe(engine::Describe<pickContainers>& d) {
    d.field("col", &pickContainers::col);
    d.field("Arrws", &pickContainers::Arrws);
}
FIREBELL_COMPONENT(pickContainers)

// Dropping.

void dropContainer::update() {
    GameManager& game = GameManager::Instance(runtime());
    // Cheap tests come first, so the crane is read only in level 1, with the hook free and the
    // hint not yet latched.
    if (game.first || oneByOne || storedLevel(runtime()) != 1) return;
    // Looked up once, not by name every frame; looked up again only once the crane is gone.
    if (!crane_) crane_ = runtime().find(kCrane);
    engine::GameObject* crane = crane_.get();
    if (!crane) return;
    const float z = crane->transform().rotation().z;
    if (z <= kSlewLow || z >= kSlewHigh) return;
    engine::Prefs& saved = prefs(runtime());
    // A nonzero stored value means the hint was already recorded, and then neither it nor `first`
    // is touched.
    if (saved.getInt(keys::indi2) != 0) return;
    saved.setInt(keys::indi2, 1);
    game.first = true;
}

void dropContainer::onTriggerEnter(engine::Collider& other) {
    // With the lock free nothing hangs on the hook, so a container that touches the zone starts no
    // drop.
    if (!other.gameObject().compareTag(kHookable) || !oneByOne) return;
    startRoutine(drop(engine::Ref<engine::GameObject>(&other.gameObject())));
}

// The count tells overlapping drops apart. The first makes it 1; if its steps wait, a container
// entering meanwhile makes it 2 and plays secondDrop(). Since end() sets it back to 0, drops that
// follow one another without overlap each play firstDrop().
engine::Routine dropContainer::drop(engine::Ref<engine::GameObject> container) {
    GameManager& game = GameManager::Instance(runtime());
    // Read once, so a drop finishes its waits under the level it began in.
    const int level = storedLevel(runtime());
    engine::countUp(game.countContainers);
    if (game.countContainers == 1) {
        log("count1");
        if (container) runtime().destroy(*container);
        co_await firstDrop(level);
    } else if (game.countContainers == 2) {
        log("count2");
        game.objName = kFlatbed;
        if (container) runtime().destroy(*container);
        secondDrop(level);
    } else {
        oneByOne = false;
    }
}

// Every case runs on to the common end(), so the lock stays held through the waits unless a second
// drop frees it earlier. A level without a case just frees the lock.
engine::Routine dropContainer::firstDrop(int level) {
    GameManager& game = GameManager::Instance(runtime());
    switch (level) {
        case 1:
            log("count3");
            game.objName = "cont2";
            containerOn(0);
            containerOn(1);
            // "showCont" is this drop zone itself, so the next container has to be brought to a
            // different place.
            vehicle::placeLocal(*this, faults_, "showCont", {68.91589f, 33.01384f, 159.9731f},
                                {0, 270, 0});
            drivingCamOn();
            complete();
            vehicle::buttonsOut(*this, faults_);
            break;
        case 3:
            vehicle::placeLocal(*this, faults_, "showCont", kDropZoneAtTruck, {0, 0, 0});
            rodRetract();
            flatbedPlacement();
            arrow(2, true);
            arrow(1, false);
            containerOn(2);
            co_await engine::seconds(kLevel3Wait);
            cameraToDriving();
            complete();
            vehicle::buttonsOut(*this, faults_);
            break;
        case 6:
            game.objName = "cont2";
            containerOn(0);
            drivingBack();
            containerOn(1);
            vehicle::setActive(*this, faults_, "cont2", false);
            vehicle::placeLocal(*this, faults_, kSecondFlatbed, {49.53f, 33.42f, 138}, {0, 270, 0});
            vehicle::setKinematic(*this, faults_, kTrailer, true);
            drivingCamOn();
            vehicle::setKinematic(*this, faults_, kFlatbed, true);
            vehicle::placeLocal(*this, faults_, kParking, kFarGoal, kFarGoalTurn);
            game.objName = kParking;
            vehicle::buttonsOut(*this, faults_);
            // The two waits stagger the change of trucks: the first flatbed disappears after 0.5
            // s, and the trailer, kinematic since the second flatbed was placed, is given back to
            // physics after 1 s.
            co_await engine::seconds(kLevel6Wait);
            vehicle::setActive(*this, faults_, kFlatbed, false);
            co_await engine::seconds(kLevel6Wait);
            vehicle::setKinematic(*this, faults_, kTrailer, false);
            break;
        case 7:
            loadLastTruck();
            // The level parts are swapped before the wait, so part 3 has been on for 2 s when the
            // third truck is placed.
            levelPart(2, false);
            levelPart(3, true);
            co_await engine::seconds(kHandOverWait);
            thirdTruckHandOver(level);
            break;
        case 8:
            co_await eighthLevelDrop();
            break;
        default:
            break;
    }
    end();
}

// Level 8 has two drops that both arrive as a first one, because end() clears `countContainers` in
// between; `eighthlevelCounter1` tells them apart. The first brings up the second flatbed and
// sends the delivery goal ahead, the second loads the last truck and hands over the third.
engine::Routine dropContainer::eighthLevelDrop() {
    GameManager& game = GameManager::Instance(runtime());
    engine::countUp(game.eighthlevelCounter1);
    if (game.eighthlevelCounter1 == 1) {
        log("error");
        game.objName = "cont2";
        containerOn(0);
        containerOn(1);
        vehicle::placeLocal(*this, faults_, kSecondFlatbed, {58.86f, 33.59f, 150.35f}, {0, 270, 0});
        vehicle::placeLocal(*this, faults_, "showCont", {51.9f, 31.69f, 162.19f}, {0, 0, 0});
        rodRetract();
        craneDown();
        drivingCamOn();
        drivingBack();
        vehicle::setKinematic(*this, faults_, kFlatbed, true);
        vehicle::placeLocal(*this, faults_, kDelivery, kFarGoal, kFarGoalTurn);
        game.objName = kDelivery;
        vehicle::buttonsOut(*this, faults_);
    } else if (game.eighthlevelCounter1 == 2) {
        log("error1");
        game.objName = kFlatbed;
        loadLastTruck();
        vehicle::setKinematic(*this, faults_, kFlatbed, true);
        vehicle::setActive(*this, faults_, kFlatbed, false);
        vehicle::setActive(*this, faults_, kSecondFlatbed, false);
        levelPart(2, false);
        levelPart(3, true);
        co_await engine::seconds(kHandOverWait);
        thirdTruckHandOver(8);
        // Back to 0 only after the hand-over, so a further drop would start again with the first
        // half.
        game.eighthlevelCounter1 = 0;
    }
}

// Runs without waiting, possibly while the first drop is still in its wait, and calls end()
// itself, so the lock is already free when that first drop resumes. Levels without a case still
// get the buttons call and the release.
void dropContainer::secondDrop(int level) {
    GameManager& game = GameManager::Instance(runtime());
    switch (level) {
        case 1:
            containerOn(1);
            break;
        case 3:
            arrow(3, false);
            containerOn(3);
            cameraToDriving();
            complete();
            break;
        case 8:
            engine::countUp(game.eighthlevelCounter2);
            if (game.eighthlevelCounter2 == 1) log("error");
            if (game.eighthlevelCounter2 == 2) log("error1");
            break;
        default:
            break;
    }
    vehicle::buttonsOut(*this, faults_);
    end();
}

// The two belong together: a free lock with the count left at 1 would send the next container to
// secondDrop(), and a cleared count with the lock held would stop all further hooking.
void dropContainer::end() {
    GameManager::Instance(runtime()).countContainers = 0;
    oneByOne = false;
}

void dropContainer::complete() {
    // A second drop inside the first one's wait has already won the level.
    if (completed_) return;
    engine::GameObject* parking = vehicle::named(*this, faults_, kParking);
    auto* goal = parking ? parking->getComponent<collisionDetector>() : nullptr;
    if (!goal) {
        faults_.report(*this, "dropContainer: no collisionDetector on \"PakingPoint\"");
        return;
    }
    // Latched before the goal is told, and only once it was found, so an attempt without a
    // collisionDetector leaves a later one free to win.
    completed_ = true;
    goal->goalReached(col.get());
}

// Rod and hook are handled separately, so one can move without the other. The moves are local,
// relative to each part's parent, and at 0.01 s they look like a jump.
void dropContainer::rodRetract() {
    if (engine::GameObject* rod = vehicle::named(*this, faults_, "tRod")) {
        engine::tween::scaleY(*rod, 0.1f, kRodSeconds);
        engine::tween::moveZ(*rod, 3.037f, kRodSeconds, engine::tween::Local);
    }
    if (engine::GameObject* hook = vehicle::named(*this, faults_, "huk"))
        engine::tween::moveZ(*hook, 2.917f, kRodSeconds, engine::tween::Local);
}

void dropContainer::flatbedPlacement() {
    vehicle::setKinematic(*this, faults_, kFlatbed, false);
    vehicle::placeLocal(*this, faults_, kFlatbed, {66.44f, 32.64f, 165.6f}, {0, 180, 0});
    craneDown();
    // Left kinematic, so forces do not shift the truck after it has been placed at the drop zone.
    vehicle::setKinematic(*this, faults_, kFlatbed, true);
}

void dropContainer::craneDown() {
    if (engine::GameObject* crane = vehicle::named(*this, faults_, kCrane))
        crane->transform().setLocalEulerAngles(kCraneDown);
}

// The last truck of levels 7 and 8 takes the remaining containers at the drop zone, and the
// camera goes back to driving.
void dropContainer::loadLastTruck() {
    vehicle::placeLocal(*this, faults_, "showCont", kDropZoneAtTruck, {0, 0, 0});
    rodRetract();
    flatbedPlacement();
    arrow(2, true);
    arrow(1, false);
    containerOn(2);
    arrow(3, false);
    containerOn(3);
    cameraToDriving();
}

void dropContainer::cameraToDriving() {
    engine::GameObject* point = vehicle::named(*this, faults_, kDelivery);
    auto* delivery = point ? point->getComponent<deliveryPoint>() : nullptr;
    if (!delivery) {
        faults_.report(*this, "dropContainer: no deliveryPoint on \"DeliveryPoint\"");
        return;
    }
    setElementActive(delivery->cams, 0, false, "deliveryPoint: cams", *this, faults_);
    setObjectActive(delivery->drivingCam, true, "deliveryPoint: drivingCam", *this, faults_);
}

// Unlike cameraToDriving(), this leaves the first entry of `cams` as it is.
void dropContainer::drivingCamOn() {
    engine::GameObject* point = vehicle::named(*this, faults_, kDelivery);
    auto* delivery = point ? point->getComponent<deliveryPoint>() : nullptr;
    if (delivery)
        setObjectActive(delivery->drivingCam, true, "deliveryPoint: drivingCam", *this, faults_);
    else
        faults_.report(*this, "dropContainer: no deliveryPoint on \"DeliveryPoint\"");
}

void dropContainer::drivingBack() {
    if (trackGameObjects* level = findTrack(runtime()))
        level->ShowControls();
    else
        faults_.report(*this, "dropContainer: no level controller on \"Track\"");
    // Outside the branch, so the flag is cleared even when no level controller is found.
    GameManager::Instance(runtime()).ShowButtons = false;
}

void dropContainer::thirdTruckHandOver(int level) {
    vehicle::setKinematic(*this, faults_, kThirdTruck, false);
    vehicle::placeLocal(*this, faults_, kThirdTruck, {319, 31, 788.8f}, {0, 180, 0});
    drivingBack();
    // Level 8 has switched this flatbed off before its wait; in level 7 it stays until now, 2 s
    // after loading.
    if (level == 7) vehicle::setActive(*this, faults_, kFlatbed, false);
    GameManager::Instance(runtime()).objName = "pointer";
    vehicle::buttonsOut(*this, faults_);
}

void dropContainer::containerOn(int index) {
    setElementActive(Containers, index, true, "dropContainer: Containers", *this, faults_);
}

void dropContainer::arrow(int index, bool on) {
    setElementActive(arrows, index, on, "dropContainer: arrows", *this, faults_);
}

void dropContainer::levelPart(int index, bool on) {
    if (trackGameObjects* level = findTrack(runtime()))
        setElementActive(level->levelB, index, on, "trackGameObjects: levelB", *this, faults_);
    else
        faults_.report(*this, "dropContainer: no level controller on \"Track\"");
}

void dropContainer::describe(engine::Describe<dropContainer>& d) {
    d.field("Containers", &dropContainer::Containers);
    d.field("arrows", &dropContainer::arrows);
    d.field("col", &dropContainer::col);
    d.field("oneByOne", &dropContainer::oneByOne);
}
FIREBELL_COMPONENT(dropContainer)

// Lifting.

void liftContainer::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(kLiftable)) return;
    startRoutine(lift(engine::Ref<engine::GameObject>(&other.gameObject())));
}

engine::Routine liftContainer::lift(engine::Ref<engine::GameObject> container) {
    co_await engine::seconds(kLiftWait);
    engine::GameObject* lifter = vehicle::named(*this, faults_, "Lifter");
    // Tested after the wait, because the container may have been destroyed in those 1.5 s. Leaving
    // here also keeps the goals and the level 5 count unchanged.
    if (!container || !lifter) co_return;
    // Parented before the pose is copied, because the pose is local: set earlier, it would be
    // measured against the old parent. The template's numbers, read relative to its own parent,
    // are applied relative to the lifter.
    container->transform().setParent(&lifter->transform());
    if (dumCont) {
        container->transform().setLocalPosition(dumCont->transform().localPosition());
        container->transform().setLocalRotation(dumCont->transform().localRotation());
    } else {
        // Without a template the container keeps the pose the parenting gave it, and the level
        // still moves on.
        faults_.report(*this, "liftContainer: dumCont is not set");
    }
    GameManager& game = GameManager::Instance(runtime());
    const Vector3 upright{90, 0, 0};
    switch (storedLevel(runtime())) {
        case 4:
        case 7:
        case 8:
            game.objName = kParking;
            vehicle::placeWorldTurn(*this, faults_, kParking, {65.8f, 34.01f, 95.42f}, upright);
            game.parkingGoalOpen = true;
            break;
        case 5:
            // Level 5 takes two lifts: count 1 sends the delivery goal to x 74.66, count 2 sends
            // the parking goal to x 71.48, opens it and clears the count, so a third lift would
            // act as the first.
            engine::countUp(game.countCont);
            if (game.countCont == 1) {
                game.objName = kDelivery;
                vehicle::placeWorldTurn(*this, faults_, kDelivery, {74.66f, 34.01f, 95.42f},
                                        upright);
            } else if (game.countCont == 2) {
                game.objName = kParking;
                vehicle::placeWorldTurn(*this, faults_, kParking, {71.48f, 34.01f, 95.42f},
                                        upright);
                game.parkingGoalOpen = true;
                game.countCont = 0;
            }
            break;
        default:
            break;
    }
}

void liftContainer::describe(engine::Describe<liftContainer>& d) {
    d.field("dumCont", &liftContainer::dumCont);
}
FIREBELL_COMPONENT(liftContainer)

}  // namespace firebell
