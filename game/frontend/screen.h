#pragma once
// What the menu screens share: the device and audio settings every screen applies on entry,
// scene changes, and the pulse of the menus' buttons. Scene look-ups come from
// game/state/scene_contract.h, as the level's do.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/state/scene_contract.h"

namespace firebell::screen {

/// Shows or hides an object, when there is one (for objects a screen may lack on purpose).
void show(engine::GameObject* object, bool on);

/// Menus are played in landscape-left whatever the device was turned to.
void forceLandscape(engine::Runtime& runtime);

/// Lifts the global audio pause and sets the global volume to 1.
void resumeAudio(engine::Runtime& runtime);

/// Sets the menu music, the audio source on "bgSound", to full volume.
void menuMusicFull(const engine::Behaviour& self, FaultLog& faults);

/// Switches the button component of a named object on or off.
void enableButton(const engine::Behaviour& self, std::string_view name, bool on, FaultLog& faults);

/// Replaces the running scene at the end of the frame; a missing scene is logged by the manager.
void loadScene(const engine::Behaviour& self, int buildIndex);
void loadScene(const engine::Behaviour& self, std::string_view name);

/// The endless pulse of the play button: x and y to 1.1 and back, 0.5 s a leg, easeOutElastic.
void pulse(engine::GameObject& object);

}  // namespace firebell::screen
