// The in-level action buttons: aiming and camera toggles of the two characters, the water hose,
// the mini-map target, the school bell, and placing named objects for mission components.
#include "engine/kits/mini_map.h"
#include "engine/kits/third_person_controller.h"
#include "engine/media/audio_source.h"
#include "engine/ui/image.h"
#include "game/level/script_variables.h"
#include "game/level/track_game_objects.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
// Index of the aim button in scriptVariables' buttons; kAimOff and kAimOn below index btns, the
// two sprites that button switches between.
constexpr int kAimButton = 2;
constexpr size_t kAimOff = 0;
constexpr size_t kAimOn = 1;
}  // namespace

// Fetches the controller afresh on each call and gives null when the player or its component is
// missing, so callers must test the result. The fault below covers only a player that exists
// without the component.
engine::ThirdPersonController* trackGameObjects::character(int index) {
    engine::GameObject* player =
        element(gamePlayers, index, "trackGameObjects: gamePlayers", *this, faults_);
    auto* controller = player ? player->getComponent<engine::ThirdPersonController>() : nullptr;
    if (player && !controller)
        fault("trackGameObjects: gamePlayers[" + std::to_string(index) +
              "] has no ThirdPersonController");
    return controller;
}

// The state lives in GameManager and is flipped there first, so it changes even when player 0 is
// missing; the controller just receives a copy.
void trackGameObjects::changeCamState() {
    GameManager& game = GameManager::Instance(runtime());
    game.changeCameraState = !game.changeCameraState;
    if (auto* player = character(0)) player->aiming = game.changeCameraState;
}

// Keeps three things in step: the stored mode, the alwaysAim of character 0 and the button's
// sprite. Code that changes one must change the others, as hideAim does.
void trackGameObjects::ChangeMode() {
    GameManager& game = GameManager::Instance(runtime());
    game.changeMode = !game.changeMode;
    if (auto* player = character(0)) player->alwaysAim = game.changeMode;
    setAimButton(game.changeMode);
}

// The counterpart for character 1, with a flag of its own, so one character can aim while the
// other does not. The button's sprite is left alone.
void trackGameObjects::ChangeMode1() {
    GameManager& game = GameManager::Instance(runtime());
    game.changeMode1 = !game.changeMode1;
    if (auto* fireman = character(1)) fireman->alwaysAim = game.changeMode1;
}

// Sets the mode instead of flipping it, so repeated calls leave aiming off whatever it was before.
void trackGameObjects::hideAim() {
    GameManager::Instance(runtime()).changeMode = false;
    if (auto* player = character(0)) player->alwaysAim = false;
    setAimButton(false);
}

void trackGameObjects::hideAim1() {
    GameManager::Instance(runtime()).changeMode1 = false;
    if (auto* fireman = character(1)) fireman->alwaysAim = false;
}

void trackGameObjects::setAimButton(bool on) {
    if (!myVars) {
        fault("trackGameObjects: no scriptVariables in the scene");
        return;
    }
    engine::GameObject* button =
        element(myVars->buttons, kAimButton, "scriptVariables: buttons", *this, faults_);
    auto* image = button ? button->getComponent<engine::Image>() : nullptr;
    const size_t wanted = on ? kAimOn : kAimOff;
    // The size is checked before btns is indexed. Switching on needs at least two sprites (index
    // 1), switching off needs one.
    if (!image || wanted >= myVars->btns.size() || !myVars->btns[wanted]) {
        fault("scriptVariables: no aim button image (buttons[2] and btns)");
        return;
    }
    image->sprite = myVars->btns[wanted];
}

void trackGameObjects::throwWater() {
    // The hose runs at full power only while it is open; without this its water would settle at
    // the minimum power and stop coming out.
    GameManager::Instance(runtime()).startWaterThrowing = true;
    // The flag above is set even without scriptVariables; only showing the spray depends on them.
    if (myVars)
        setObjectActive(myVars->waterSpray, true, "scriptVariables: waterSpray", *this, faults_);
}

void trackGameObjects::stopWater() {
    GameManager::Instance(runtime()).startWaterThrowing = false;
    if (myVars)
        setObjectActive(myVars->waterSpray, false, "scriptVariables: waterSpray", *this, faults_);
}

void trackGameObjects::setMapTarget(engine::GameObject* target) {
    auto* miniMap = map ? map->getComponent<engine::MiniMap>() : nullptr;
    if (!miniMap) {
        fault("trackGameObjects: map has no MiniMap");
        return;
    }
    miniMap->setTarget(target);
}

// A missing bell and a bell without an AudioSource both leave source null and end in the same
// fault.
void trackGameObjects::ringSchoolBell() {
    engine::GameObject* bell = runtime().find("schoolBell");
    auto* source = bell ? bell->getComponent<engine::AudioSource>() : nullptr;
    if (source)
        source->play();
    else
        fault("trackGameObjects: no \"schoolBell\" audio source");
}

// Reports an unknown name and returns null, which makes both placing methods below leave the scene
// unchanged.
engine::GameObject* trackGameObjects::namedObject(const std::string& name) {
    engine::GameObject* object = runtime().find(name);
    if (!object) fault("trackGameObjects: no object \"" + name + "\" to place");
    return object;
}

void trackGameObjects::moveParkingPointandTruckPos(const std::string& name,
                                                   const engine::Vector3& pos,
                                                   const engine::Vector3& rot) {
    if (engine::GameObject* object = namedObject(name)) {
        object->transform().setLocalPosition(pos);
        // The position is local, but this rotation does not use the local setter that
        // moveParkingArea calls. Under a rotated parent the same rot therefore gives different
        // results in the two methods.
        object->transform().setEulerAngles(rot);
    }
}

void trackGameObjects::moveParkingArea(const std::string& name, const engine::Vector3& pos,
                                       const engine::Vector3& rot) {
    if (engine::GameObject* object = namedObject(name)) {
        object->transform().setLocalPosition(pos);
        object->transform().setLocalEulerAngles(rot);
    }
}

}  // namespace firebell
