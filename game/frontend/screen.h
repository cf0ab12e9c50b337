#pragma once
// What the menu screens share: looking up their scene objects, the device and audio settings
// every screen applies on entry, scene changes, and the pulse of the menus' buttons.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace firebell::screen {

/// An active object by name (the kept objects included). A missing one is a fault of the scene:
/// one line naming it goes to the log and the caller gets null.
engine::GameObject* find(const engine::Behaviour& self, std::string_view name);

/// The object an editor-set reference names, or null with one log line naming the field.
engine::GameObject* field(const engine::Behaviour& self, const engine::Ref<engine::GameObject>& ref,
                          std::string_view fieldName);

/// Element `index` of an editor-set list, or null with one log line naming the list and index.
engine::GameObject* element(const engine::Behaviour& self,
                            const std::vector<engine::Ref<engine::GameObject>>& list,
                            std::string_view fieldName, int index);

/// Shows or hides an object, when there is one.
void show(engine::GameObject* object, bool on);

/// Menus are played in landscape-left whatever the device was turned to.
void forceLandscape(engine::Runtime& runtime);

/// Lifts the global audio pause and sets the global volume to 1.
void resumeAudio(engine::Runtime& runtime);

/// Sets the menu music, the audio source on "bgSound", to full volume.
void menuMusicFull(const engine::Behaviour& self);

/// Switches the button component of a named object on or off.
void enableButton(const engine::Behaviour& self, std::string_view name, bool on);

/// Replaces the running scene at the end of the frame; a missing scene is logged by the manager.
void loadScene(const engine::Behaviour& self, int buildIndex);
void loadScene(const engine::Behaviour& self, std::string_view name);

/// The endless pulse of the play button: x and y to 1.1 and back, 0.5 s a leg, easeOutElastic.
void pulse(engine::GameObject& object);

}  // namespace firebell::screen
