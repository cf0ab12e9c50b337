/*
 * Free functions that each carry out one scripted step on a running scene. Objects are looked up
 * by name through named, which reports a missing one to the caller's FaultLog and returns null;
 * the calling step is then skipped and the mission goes on. The two placing functions pass their
 * work to the level controller and do nothing without one. freezeVehicle and releaseVehicle work
 * on the vehicle itself, which vehicleOf can supply from a collider, and belong together: the
 * second undoes the kinematic state and the locked controls of the first.
 */
#include "game/missions/vehicle/vehicle_steps.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/media/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/level/track_game_objects.h"

namespace firebell::vehicle {

namespace {
constexpr float kButtonsAwayX = 8;
constexpr float kSlideSeconds = 1;

// Null stands for a missing object as well as for an object without a body. Each case has its own
// report, so callers need just one null check and no message of their own.
engine::Rigidbody* bodyOf(engine::Behaviour& who, FaultLog& faults, std::string_view name) {
    engine::GameObject* object = named(who, faults, name);
    if (!object) return nullptr;
    auto* body = object->getComponent<engine::Rigidbody>();
    if (!body) faults.report(who, "no rigid body on \"" + std::string(name) + "\"");
    return body;
}

trackGameObjects* track(engine::Behaviour& who, FaultLog& faults) {
    trackGameObjects* found = findTrack(who.runtime());
    if (!found) faults.report(who, "no level controller on \"Track\"");
    return found;
}
}  // namespace

engine::GameObject* named(engine::Behaviour& who, FaultLog& faults, std::string_view name) {
    engine::GameObject* object = who.runtime().find(name);
    if (!object) faults.report(who, "no object \"" + std::string(name) + "\" in the scene");
    return object;
}

void placeLocal(engine::Behaviour& who, FaultLog& faults, std::string_view name,
                const engine::Vector3& position, const engine::Vector3& rotation) {
    if (trackGameObjects* level = track(who, faults))
        level->moveParkingArea(std::string(name), position, rotation);
}

void placeWorldTurn(engine::Behaviour& who, FaultLog& faults, std::string_view name,
                    const engine::Vector3& position, const engine::Vector3& rotation) {
    if (trackGameObjects* level = track(who, faults))
        level->moveParkingPointandTruckPos(std::string(name), position, rotation);
}

void setKinematic(engine::Behaviour& who, FaultLog& faults, std::string_view name, bool on) {
    if (engine::Rigidbody* body = bodyOf(who, faults, name)) body->setKinematic(on);
}

void setActive(engine::Behaviour& who, FaultLog& faults, std::string_view name, bool on) {
    if (engine::GameObject* object = named(who, faults, name)) object->setActive(on);
}

void setRenderer(engine::Behaviour& who, FaultLog& faults, std::string_view name, bool on) {
    engine::GameObject* object = named(who, faults, name);
    // A missing object takes neither branch below, because named has already reported it; one
    // cause then never gives two reports.
    auto* renderer = object ? object->getComponent<engine::Renderer>() : nullptr;
    if (renderer)
        renderer->setEnabled(on);
    else if (object)
        faults.report(who, "no renderer on \"" + std::string(name) + "\"");
}

engine::GameObject& vehicleOf(engine::Collider& collider) {
    // The rigid body comes first because a vehicle may be parented under some scene object, and
    // root() would then return that parent instead of the vehicle.
    if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject().root();
}

void freezeVehicle(engine::GameObject& vehicle) {
    if (auto* body = vehicle.getComponent<engine::Rigidbody>()) {
        // Speed is cleared before the body turns kinematic, so none is left over for the moment
        // releaseVehicle makes it physical again.
        body->setVelocity({0, 0, 0});
        body->setKinematic(true);
    }
    // The controls hide while the vehicle stands, so a pedal held then is never released.
    if (auto* driver = vehicle.getComponent<engine::VehicleController>()) {
        if (driver->throttle) driver->throttle->release();
        driver->stopNow();
        driver->disableControl();
    }
}

void releaseVehicle(engine::GameObject& vehicle) {
    // No speed is given back, so the vehicle sets off from rest. Body and driver are checked
    // separately, and a vehicle with just one of them still gets that half.
    if (auto* body = vehicle.getComponent<engine::Rigidbody>()) body->setKinematic(false);
    if (auto* driver = vehicle.getComponent<engine::VehicleController>()) driver->enableControl();
}

void buttonsOut(engine::Behaviour& who, FaultLog& faults) {
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "btn" + std::to_string(i);
        // Buttons 1 and 2 go to local x = -8, 3 and 4 to x = 8. A missing button is reported and
        // the loop carries on with the next.
        if (engine::GameObject* button = named(who, faults, name))
            engine::tween::moveX(*button, i <= 2 ? -kButtonsAwayX : kButtonsAwayX, kSlideSeconds,
                                 engine::tween::Local);
    }
}

void slideButton5(engine::Behaviour& who, FaultLog& faults, float x) {
    if (engine::GameObject* button = named(who, faults, "button5"))
        engine::tween::moveX(*button, x, kSlideSeconds, engine::tween::Local);
}

}  // namespace firebell::vehicle
