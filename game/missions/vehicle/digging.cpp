/*
 * Plays one dig from the excavator's entry to the removal of the point, and wins the level once no
 * undug point is left. `onTriggerEnter` starts `dig`, which freezes the vehicle, waits behind a
 * fade, sets it down through `moveCar`, updates the digging state in the GameManager and releases
 * it. `dug_` both blocks a second entry and is what `allDug` reads from the other points.
 */
#include "game/missions/vehicle/digging.h"

#include <array>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "game/missions/vehicle/vehicle_steps.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {

using engine::Vector3;

constexpr double kFadeWait = 2;
// Counted from the end of the fade wait, so the point disappears about 4 seconds after the dig
// began (2 + 2).
constexpr float kRemoveDelay = 2;
constexpr int kMostDigs = 4;

struct DigSpot {
    std::string_view point;
    int number;
    Vector3 position;
    Vector3 rotation;
};

constexpr std::array kSpots{
    DigSpot{"point1", 1, {486.66f, 32.88f, 803.81f}, {0, 37.5f, 0}},
    DigSpot{"point2", 2, {512.01f, 32.88f, 803.07f}, {0, -31.32f, 0}},
    DigSpot{"point3", 3, {485.84f, 32.88f, 844.51f}, {0, 135.61f, 0}},
    DigSpot{"point4", 4, {514.18f, 32.88f, 843.35f}, {0, 221.3f, 0}},
};

}  // namespace

void diggingProcess::awake() {
    tObj = findTrack(runtime());
}

void diggingProcess::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "Colliders" || dug_) return;
    dug_ = true;
    startRoutine(dig(engine::Ref<engine::Collider>(&other)));
}

engine::Routine diggingProcess::dig(engine::Ref<engine::Collider> vehicle) {
    engine::Ref<engine::GameObject> excavator(&vehicle::vehicleOf(*vehicle));
    if (tObj) tObj->hideControls();
    vehicle::freezeVehicle(*excavator);
    if (tObj) {
        tObj->tranparancy = 0;
        tObj->tranparancy1 = 1;
        tObj->fadeOut();
    } else {
        faults_.report(*this, "diggingProcess: no level controller on \"Track\"");
    }
    co_await engine::seconds(kFadeWait);
    if (tObj) {
        tObj->ShowControls();
        tObj->starttime = true;
    }
    // These are absolute local angles, so repeated digs give the same pose instead of adding up.
    if (engine::GameObject* hand2 = vehicle::named(*this, faults_, "Hand2"))
        hand2->transform().setLocalEulerAngles({0, 7, 0});
    if (engine::GameObject* hand = vehicle::named(*this, faults_, "Hand"))
        hand->transform().setLocalEulerAngles({0, 21, 0});

    GameManager& game = GameManager::Instance(runtime());
    // The point finds its row by its own object's name. With a name outside the table the vehicle
    // stays where it is and `darar` keeps its value, but the dig still counts.
    for (const DigSpot& spot : kSpots) {
        if (spot.point != gameObject().name()) continue;
        game.darar = spot.number;
        if (excavator) moveCar(excavator->name(), spot.position, spot.rotation);
    }
    // The count stops at 4: 3 becomes 4, and a further dig leaves it there.
    if (game.drillCounter < kMostDigs) ++game.drillCounter;
    game.drillBtnbool = true;
    // Released after `moveCar`, so the excavator is still frozen while it is being set down.
    if (excavator) vehicle::releaseVehicle(*excavator);
    // The method is named by a string that matches the one registered in `describe`; rename both
    // together.
    invoke("desObj", kRemoveDelay);

    if (!allDug()) co_return;
    engine::GameObject* parking = vehicle::named(*this, faults_, "PakingPoint");
    auto* goal = parking ? parking->getComponent<collisionDetector>() : nullptr;
    if (goal)
        goal->goalReached(vehicle.get());
    else
        faults_.report(*this, "diggingProcess: no collisionDetector on \"PakingPoint\"");
}

// This point already has `dug_` set and still exists at this moment, so it does not block the win.
// The flag is set on entry, so a point whose fade is still running counts as dug too.
bool diggingProcess::allDug() const {
    for (diggingProcess* point : runtime().findObjectsOfType<diggingProcess>())
        if (!point->dug_) return false;
    return true;
}

void diggingProcess::moveCar(const std::string& name, const engine::Vector3& position,
                             const engine::Vector3& rotation) {
    if (tObj)
        tObj->moveParkingArea(name, position, rotation);
    else
        faults_.report(*this, "diggingProcess: no level controller on \"Track\"");
}

void diggingProcess::desObj() {
    runtime().destroy(gameObject());
}

void diggingProcess::describe(engine::Describe<diggingProcess>& d) {
    d.op("desObj", &diggingProcess::desObj);
}
FIREBELL_COMPONENT(diggingProcess)

}  // namespace firebell
