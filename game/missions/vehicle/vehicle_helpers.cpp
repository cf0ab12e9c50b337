/*
 * Holds small, independent behaviours for the vehicle levels: handing control from one vehicle to
 * another, swapping trains, spinning wheels, showing timed hints and ending the level on a crash.
 * They find their scene objects by name or through fields and act on the GameManager or the level
 * controller. The two hint behaviours work alike: a routine awaits the growing tweens and then
 * calls `hidetags`, which can also be called on its own.
 */
#include "game/missions/vehicle/vehicle_helpers.h"

#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "engine/tween/tween.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "game/missions/vehicle/vehicle_steps.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {

using engine::Vector3;

// 400 degrees per second; a fixed step of 0.02 s would turn the wheel by 8 degrees.
constexpr float kTyreDegreesPerSecond = 20 * 20;
constexpr float kGrowSeconds = 1;
constexpr float kGrowDelay = 0.5f;
// Counted from the call to `shrink`. A hint starts growing at 0.5 s, is full size at 1.5 s, starts
// shrinking at 5.5 s and is gone at 6.5 s.
constexpr float kShrinkDelay = 4;
constexpr float kTagScale = 1.5f;

void shrink(engine::GameObject& object) {
    engine::tween::scale(object, {0, 0, 0}, kGrowSeconds, {.delay = kShrinkDelay});
}

}  // namespace

// Vehicle swap.

void repositionVehicle::onTriggerEnter(engine::Collider& other) {
    GameManager& game = GameManager::Instance(runtime());
    // `reposTruck` sets `stopRePos`, so the swap happens once. In levels outside the switch the
    // flag is not set here, and each entry places the vehicle again.
    if (other.gameObject().name() != "Colliders" || game.stopRePos) return;
    vehicle::placeWorldTurn(*this, faults_, FirstCarname, Pos, rot);
    switch (storedLevel(runtime())) {
        case 1:
        case 3:
        case 4:
        case 8:
            reposTruck();
            vehicle::setRenderer(*this, faults_, "arrowPoint51", true);
            break;
        // Level 2 swaps the vehicles like the others but leaves the arrow alone.
        case 2:
            reposTruck();
            break;
        default:
            break;
    }
}

// The two parameters are unnamed and ignored; the vehicles come from `FirstCarname` and
// `SecondCarName`. If one of them is not found, the other is still switched and the swap still
// counts as done.
void repositionVehicle::reposTruck(const std::string&, const std::string&) {
    // Control goes with the bodies: the vehicle left behind must not answer the pedals.
    if (engine::GameObject* first = vehicle::named(*this, faults_, FirstCarname))
        vehicle::freezeVehicle(*first);
    if (engine::GameObject* second = vehicle::named(*this, faults_, SecondCarName))
        vehicle::releaseVehicle(*second);
    vehicle::slideButton5(*this, faults_, 4);
    GameManager::Instance(runtime()).stopRePos = true;
}

void repositionVehicle::describe(engine::Describe<repositionVehicle>& d) {
    d.field("Pos", &repositionVehicle::Pos);
    d.field("rot", &repositionVehicle::rot);
    d.field("FirstCarname", &repositionVehicle::FirstCarname);
    d.field("SecondCarName", &repositionVehicle::SecondCarName);
}
FIREBELL_COMPONENT(repositionVehicle)

// Trains.

void pickTrain::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("train")) return;
    // The arriving train is removed for good and `dumTrain` appears in its place.
    runtime().destroy(other.gameObject());
    setObjectActive(dumTrain, true, "pickTrain: dumTrain", *this, faults_);
}

void pickTrain::describe(engine::Describe<pickTrain>& d) {
    d.field("dumTrain", &pickTrain::dumTrain);
}
FIREBELL_COMPONENT(pickTrain)

void showTrain::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("dumTrain")) return;
    other.gameObject().setActive(false);
    // The level decides which train appears. In a level without a case none does, yet the goal
    // below is still reached.
    switch (storedLevel(runtime())) {
        case 2:
        case 5:
        case 7:
            setObjectActive(DTrain, true, "showTrain: DTrain", *this, faults_);
            break;
        case 3:
        case 8:
            setElementActive(Trains, 1, true, "showTrain: Trains", *this, faults_);
            break;
        case 6:
            // Level 6 uses the third element, so `Trains` needs at least three entries there.
            setElementActive(Trains, 2, true, "showTrain: Trains", *this, faults_);
            break;
        default:
            break;
    }
    engine::GameObject* parking = vehicle::named(*this, faults_, "PakingPoint");
    auto* goal = parking ? parking->getComponent<collisionDetector>() : nullptr;
    if (goal)
        goal->goalReached(col.get());
    else
        faults_.report(*this, "showTrain: no collisionDetector on \"PakingPoint\"");
}

void showTrain::describe(engine::Describe<showTrain>& d) {
    d.field("DTrain", &showTrain::DTrain);
    d.field("Trains", &showTrain::Trains);
    d.field("col", &showTrain::col);
}
FIREBELL_COMPONENT(showTrain)

// Wheels.

void rotTyres::fixedUpdate() {
    // Scaling by the fixed step keeps the speed the same whatever the length of the step.
    const float step = runtime().time().fixedDeltaTime;
    transform().rotate({kTyreDegreesPerSecond * step, 0, 0});
}

void rotTyres::describe(engine::Describe<rotTyres>&) {}
FIREBELL_COMPONENT(rotTyres)

// Hints.

void showDest::ShowDest() {
    // Each call starts its own routine, so a second call while the marker grows leaves two of them
    // waiting; the tween's end decides which one hides the marker.
    startRoutine(show());
}

engine::Routine showDest::show() {
    engine::GameObject* marker = vehicle::named(*this, faults_, "destPoint");
    if (!marker) co_return;
    const engine::TweenHandle grow =
        engine::tween::scale(*marker, {1, 1, 1}, kGrowSeconds, {.delay = kGrowDelay});
    const engine::TweenEnd end = co_await grow;
    // A grow replaced by a later call leaves the shrink to that call.
    if (end == engine::TweenEnd::Completed) hidetags();
}

void showDest::hidetags() {
    // Looked up afresh, so the call does not depend on the pointer `show` found before its wait.
    if (engine::GameObject* marker = vehicle::named(*this, faults_, "destPoint")) shrink(*marker);
}

void showDest::describe(engine::Describe<showDest>& d) {
    d.op("ShowDest", &showDest::ShowDest);
    d.op("hidetags", &showDest::hidetags);
}
FIREBELL_COMPONENT(showDest)

void tagScrript::update() {
    GameManager& game = GameManager::Instance(runtime());
    // This runs every frame, so the flag is cleared before the routine starts; otherwise each
    // following frame would start another one.
    if (!game.firsttimetag || !game.showtag || storedLevel(runtime()) != 1) return;
    game.firsttimetag = false;
    startRoutine(showTags());
}

engine::Routine tagScrript::showTags() {
    // A tag that is not found adds no handle, so the other one still grows and is hidden on its
    // own.
    std::vector<engine::TweenHandle> grows;
    for (const char* name : {"tag1", "tag2"})
        if (engine::GameObject* tag = vehicle::named(*this, faults_, name))
            grows.push_back(engine::tween::scale(*tag, {kTagScale, kTagScale, kTagScale},
                                                 kGrowSeconds, {.delay = kGrowDelay}));
    // Both tags shrink together once both have grown: a shrink asked for while the other tag
    // still grows would replace that grow.
    bool grown = !grows.empty();
    // Both tweens were started before the first wait, so the waits overlap: the loop is through
    // after about 1.5 s, not 3. One grow that was cut short is enough to cancel the shrink for
    // both.
    for (const engine::TweenHandle& grow : grows) {
        const engine::TweenEnd end = co_await grow;
        if (end != engine::TweenEnd::Completed) grown = false;
    }
    if (grown) hidetags();
}

void tagScrript::hidetags() {
    for (const char* name : {"tag1", "tag2"})
        if (engine::GameObject* tag = vehicle::named(*this, faults_, name)) shrink(*tag);
}

void tagScrript::describe(engine::Describe<tagScrript>& d) {
    d.op("hidetags", &tagScrript::hidetags);
}
FIREBELL_COMPONENT(tagScrript)

// Crash.

void hurdleDectecter::harrja() {
    trackGameObjects* level = findTrack(runtime());
    if (!level) {
        faults_.report(*this, "hurdleDectecter: no level controller on \"Track\"");
        return;
    }
    // Set before `GameOver` is called, so that call already runs with the crash recorded.
    level->crashed = true;
    runtime().device().vibrate();
    level->GameOver();
}

void hurdleDectecter::describe(engine::Describe<hurdleDectecter>& d) {
    d.op("harrja", &hurdleDectecter::harrja);
}
FIREBELL_COMPONENT(hurdleDectecter)

}  // namespace firebell
