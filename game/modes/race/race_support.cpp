/*
 * Holds the steps that race and runner components share: starting a named sound, working the
 * throttle, failing the level and asking whether play is under way. The functions keep no state of
 * their own; callers pass in the level controller and, where something can be missing, their own
 * fault log.
 */
#include "game/modes/race/race_support.h"

#include "engine/kits/vehicle_controller.h"
#include "engine/media/audio_source.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"

namespace firebell::race {

void playSound(engine::Behaviour& who, FaultLog& faults, std::string_view name) {
    engine::GameObject* object = findObject(who, name, faults);
    if (!object) return;
    if (auto* source = object->getComponent<engine::AudioSource>())
        source->play();
    else
        faults.report(who, "no audio source on \"" + std::string(name) + "\"");
}

void setThrottle(engine::Behaviour& who, FaultLog& faults, trackGameObjects* controller, bool on) {
    if (!controller) return;
    engine::GameObject* controls =
        element(controller->Controlls, 0, "trackGameObjects: Controlls", who, faults);
    // A control without a ThrottleButton is passed over silently.
    auto* throttle = controls ? controls->getComponent<engine::ThrottleButton>() : nullptr;
    if (throttle) throttle->pressed = on;
}

void failLevel(engine::Behaviour& who, FaultLog& faults, trackGameObjects* controller) {
    if (!controller) {
        faults.report(who, "no level controller on \"Track\"");
        return;
    }
    // Set before GameOver(), so the crash flag is already up while the level is being ended.
    controller->crashed = true;
    controller->GameOver();
}

bool inPlay(const trackGameObjects* controller) {
    if (!controller || !controller->startgame || controller->gameOver) return false;
    // A controller without a goal counts as not yet won, so play goes on.
    const collisionDetector* goal = controller->levelWinScript.get();
    return !(goal && goal->gameWin);
}

}  // namespace firebell::race
