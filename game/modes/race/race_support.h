#pragma once
// Small steps the race and the runner share.
#include <string_view>

#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

namespace race {

/// Plays the audio source on the active scene object `name`; a missing one is reported once.
void playSound(engine::Behaviour& who, FaultLog& faults, std::string_view name);
/// Presses (true) or releases the on-screen throttle, element 0 of the controller's `Controlls`.
void setThrottle(engine::Behaviour& who, FaultLog& faults, trackGameObjects* controller, bool on);
/// Fails the level as a crash through the level controller.
void failLevel(engine::Behaviour& who, FaultLog& faults, trackGameObjects* controller);
/// The level is in play: begun, not lost and not won.
bool inPlay(const trackGameObjects* controller);

}  // namespace race
}  // namespace firebell
