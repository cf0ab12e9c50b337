/*
 * Takes a truck from driving into the point to driving on again, moving the point along the
 * level's route in between. A trigger entry starts `arrival`, which freezes the truck, lets
 * `nextStop` move the points behind a fade and then awaits `unloading`; `showUnloadAnim` starts
 * that same ending on its own. `serving_` and `truck_` are held from the entry to the end of
 * `unloading`. The stop number is kept in the GameManager's `parkCounter`, which `awake` sets to
 * zero.
 */
#include "game/missions/vehicle/delivery_point.h"

#include <array>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/saturating.h"
#include "engine/media/audio.h"
#include "engine/reflect/describe.h"
#include "game/level/hud_tweens.h"
#include "game/level/track_game_objects.h"
#include "game/missions/vehicle/vehicle_steps.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {

using engine::Vector3;

constexpr double kFadeWait = 2;
constexpr double kUnloadWait = 0.5;
constexpr float kHudSlideSeconds = 0.1f;

// A row is found by `level` and `count` together. `count` starts at 1 because `arrival` counts up
// before it looks the row up.
struct RouteStop {
    int level;
    int count;
    bool last;
    // An intermediate stop moves the delivery point here; the last one the parking goal.
    Vector3 position;
    Vector3 rotation;
};

// Within a level the counts must run 1, 2, 3 without a gap and the highest must be marked `last`.
// A missing number makes `nextStop` return false, and a route without a `last` row never opens the
// parking goal.
constexpr std::array kRoute{
    RouteStop{6, 1, false, {457.14f, 31, 386.21f}, {90, 90, 0}},
    RouteStop{6, 2, true, {671.1f, 31, 513.7f}, {90, 90, 0}},
    RouteStop{7, 1, false, {451.62f, 31, 649.9f}, {90, 0, 0}},
    RouteStop{7, 2, false, {390.68f, 31, 396.4f}, {90, 90, 0}},
    RouteStop{7, 3, true, {599.1f, 31, 692.4f}, {90, 90, 0}},
    RouteStop{8, 1, false, {323.16f, 31, 806.05f}, {90, 0, 0}},
    RouteStop{8, 2, true, {456.1f, 31, 387.1f}, {90, 90, 0}},
};

// Where the delivery point goes once the route is driven: at height -50, it lies 81 below the
// stops at 31, out of the truck's way.
const Vector3 kBelowGround{458.96f, -50, 310.51f};
const Vector3 kBelowGroundTurn{90, 180, 0};

// Keep this range in step with the levels in `kRoute`: outside it an arrival neither counts nor
// looks for a stop.
bool hasRoute(int level) {
    return level >= 6 && level <= 8;
}

}  // namespace

void deliveryPoint::awake() {
    tObj = findTrack(runtime());
    // A route starts at its first stop whichever way the last level was left: the menu button
    // clears no count, and a level left mid-route would start at its second stop.
    GameManager::Instance(runtime()).parkCounter = 0;
    if (!crew.empty() && tObj) {
        tObj->crewRiding = true;
        tObj->crewOut = false;
    }
}

void deliveryPoint::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "Colliders") return;
    if (serving_) return;
    // Set before the routine starts, so a second collider entering during the stop cannot advance
    // the count.
    serving_ = true;
    // The collider sits on a child of the truck; the body's object carries the controls too.
    startRoutine(arrival(engine::Ref<engine::GameObject>(&vehicle::vehicleOf(other))));
}

// The reference is taken by value, so the routine's own frame keeps it across the waits after the
// trigger callback has returned.
engine::Routine deliveryPoint::arrival(engine::Ref<engine::GameObject> truck) {
    // `unloading` takes no argument and finds the truck to release here. Started through
    // `showUnloadAnim` with no arrival before it, it finds this empty and releases nothing.
    truck_ = truck;
    if (truck) vehicle::freezeVehicle(*truck);
    engine::Audio::of(runtime()).pause = true;
    hud::slideHudAway(*this, faults_, kHudSlideSeconds);

    GameManager& game = GameManager::Instance(runtime());
    const int level = storedLevel(runtime());
    bool last = false;
    bool hit = false;
    if (hasRoute(level)) {
        // In level 6 the first arrival counts 0 to 1 and moves the delivery point to x 457.14; the
        // second counts to 2, finds the `last` row and puts the parking goal at x 671.1.
        engine::countUp(game.parkCounter);
        hit = nextStop(level, game.parkCounter, last);
    }
    // Without a matching row there is no fade and no two-second wait; the load comes off at once.
    if (hit) {
        if (tObj) {
            tObj->tranparancy = 0;
            tObj->tranparancy1 = 1;
            tObj->fadeOut();
        }
        co_await engine::seconds(kFadeWait);
        // `nextStop` switched the map off before the wait. It comes back here with icon 1 in place
        // of icon 0.
        if (last) {
            if (tObj) {
                setObjectActive(tObj->map, true, "trackGameObjects: map", *this, faults_);
                setElementActive(tObj->mapDesIcons, 0, false, "trackGameObjects: mapDesIcons",
                                 *this, faults_);
                setElementActive(tObj->mapDesIcons, 1, true, "trackGameObjects: mapDesIcons", *this,
                                 faults_);
            }
            game.parkCounter = 0;
        }
    }
    co_await unloading();
}

// The points move as soon as this is called, before the caller's wait. `last` is written just when
// a row matches, so the caller has to initialise it.
bool deliveryPoint::nextStop(int level, int count, bool& last) {
    for (const RouteStop& stop : kRoute) {
        if (stop.level != level || stop.count != count) continue;
        last = stop.last;
        if (!last) {
            moveParkingPoint("DeliveryPoint", stop.position, stop.rotation);
            return true;
        }
        moveParkingPoint("DeliveryPoint", kBelowGround, kBelowGroundTurn);
        moveParkingPoint("PakingPoint", stop.position, stop.rotation);
        // The route is driven: the parking goal now wins the level for the truck.
        GameManager::Instance(runtime()).parkingGoalOpen = true;
        if (tObj) {
            setObjectActive(tObj->map, false, "trackGameObjects: map", *this, faults_);
            setElementActive(tObj->mapDesIcons, 0, false, "trackGameObjects: mapDesIcons", *this,
                             faults_);
        }
        return true;
    }
    return false;
}

void deliveryPoint::showUnloadAnim() {
    startRoutine(unloading());
}

// The shared end of a stop, with or without a route. The HUD starts sliding in first, and sound,
// clock and controls follow half a second later.
engine::Routine deliveryPoint::unloading() {
    hud::slideHudIn(*this, faults_, kHudSlideSeconds);
    co_await engine::seconds(kUnloadWait);
    engine::Audio::of(runtime()).pause = false;
    if (tObj) {
        tObj->starttime = true;
        // The crew flags change before `ShowControls` is called, so it already runs with the crew
        // out.
        if (!crew.empty()) {
            tObj->crewRiding = false;
            tObj->crewOut = true;
        }
        tObj->ShowControls();
    } else {
        faults_.report(*this, "deliveryPoint: no level controller on \"Track\"");
    }
    // With a crew the truck is not released here, so the freeze from `arrival` stays in force.
    if (!crew.empty()) {
        // The drive is over: the vehicle stays where it stopped, its drive pads go (for good:
        // `crewOut`), and the crew takes the keys.
        setObjectActive(drivingCam, false, "deliveryPoint: drivingCam", *this, faults_);
        if (tObj)
            setElementActive(tObj->Controlls, 0, false, "deliveryPoint: Controlls", *this, faults_);
        for (size_t i = 0; i < crew.size(); ++i)
            setElementActive(crew, i, true, "deliveryPoint: crew", *this, faults_);
    } else if (truck_) {
        vehicle::releaseVehicle(*truck_);
    }
    // Cleared last: were `serving_` dropped earlier, a new arrival could overwrite `truck_` before
    // the old truck was released.
    truck_ = {};
    serving_ = false;
    log("shop cam off");
}

void deliveryPoint::moveParkingPoint(const std::string& name, const engine::Vector3& position,
                                     const engine::Vector3& rotation) {
    if (tObj)
        tObj->moveParkingArea(name, position, rotation);
    else
        faults_.report(*this, "deliveryPoint: no level controller on \"Track\"");
}

void deliveryPoint::describe(engine::Describe<deliveryPoint>& d) {
    d.field("drivingCam", &deliveryPoint::drivingCam);
    d.field("cams", &deliveryPoint::cams);
    d.field("crew", &deliveryPoint::crew);
    d.op("showUnloadAnim", &deliveryPoint::showUnloadAnim);
}
FIREBELL_COMPONENT(deliveryPoint)

}  // namespace firebell
