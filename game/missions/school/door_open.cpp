/*
 * Shows and hides the open-door button as bodies enter and leave a door's trigger. Entering stores
 * the door's name in GameManager, sets btnEnable and shows one entry of the registry's
 * dummyObjects; leaving undoes the last two. Doors are recognised by object name, so renaming one
 * in the scene takes it out of use.
 */
#include "game/missions/school/door_open.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "game/level/script_variables.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr int kOpenDoorButton = 4;
constexpr std::string_view kFireman = "FireMan Instance";
// Names are compared whole: "doors1" does not match "doors10".
constexpr std::array<std::string_view, 4> kLockedDoors = {"doors5", "doors10", "doors11",
                                                          "doors12"};
}  // namespace

void doorOpen::awake() {
    myVars = runtime().findObjectOfType<scriptVariables>();
}

bool doorOpen::isLockedDoor() const {
    return std::ranges::find(kLockedDoors, gameObject().name()) != kLockedDoors.end();
}

void doorOpen::setButton(bool shown) {
    if (!myVars) {
        faults_.report(*this, "doorOpen: no scriptVariables in the scene");
        return;
    }
    setElementActive(myVars->dummyObjects, kOpenDoorButton, shown, "scriptVariables: dummyObjects",
                     *this, faults_);
}

void doorOpen::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    GameManager& game = GameManager::Instance(runtime());
    if (!body.compareTag("Player") || game.doorOpenBool || body.name() != kFireman ||
        !isLockedDoor())
        return;
    // Stored before the button appears, so the shared name is already this door's when a press can
    // come.
    game.doorName = gameObject().name();
    log(game.doorName);
    btnEnable = true;
    log("doorEnter");
    setButton(true);
}

// Looser than the entry test: neither the fireman's name nor doorOpenBool is checked, so the
// button also goes when a door began opening meanwhile. The stored doorName stays.
void doorOpen::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || !isLockedDoor()) return;
    setButton(false);
    btnEnable = false;
}

void doorOpen::describe(engine::Describe<doorOpen>& d) {
    d.field("myVars", &doorOpen::myVars);
    d.field<bool>("btnEnable", &doorOpen::btnEnable);  // declared by LockedDoor
}
FIREBELL_COMPONENT(doorOpen)

}  // namespace firebell
