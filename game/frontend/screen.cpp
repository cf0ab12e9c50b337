/*
 * Stateless helpers that the menu behaviours call from start(), update() and their button
 * handlers. Problems are logged under the caller's type name, supplied by who(), and the helper
 * then returns without acting. Component faults go through the caller's FaultLog, while a missing
 * scene manager is logged directly on each attempt.
 */
#include "game/frontend/screen.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/media/audio.h"
#include "engine/media/audio_source.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace firebell::screen {

namespace {

std::string who(const engine::Behaviour& self) {
    return self.typeInfo().name;
}

engine::SceneManager* scenes(const engine::Behaviour& self) {
    auto* manager = self.runtime().service<engine::SceneManager>();
    if (!manager) self.log(who(self) + ": no scene manager to load scenes with");
    return manager;
}

}  // namespace

void show(engine::GameObject* object, bool on) {
    // Skipping null lets LevelsEffects pass in the result of child() unchecked.
    if (object) object->setActive(on);
}

// The screens call this from update(), so an orientation set elsewhere is overwritten at their
// next frame.
void forceLandscape(engine::Runtime& runtime) {
    runtime.device().orientation = engine::ScreenOrientation::LandscapeLeft;
}

void resumeAudio(engine::Runtime& runtime) {
    auto& audio = engine::Audio::of(runtime);
    audio.pause = false;
    audio.volume = 1;
}

void menuMusicFull(const engine::Behaviour& self, FaultLog& faults) {
    engine::GameObject* music = findObject(self, "bgSound", faults);
    if (!music) return;
    if (auto* source = music->getComponent<engine::AudioSource>())
        source->setVolume(1);
    else
        faults.report(self, who(self) + ": \"bgSound\" has no audio source");
}

void enableButton(const engine::Behaviour& self, std::string_view name, bool on, FaultLog& faults) {
    engine::GameObject* object = findObject(self, name, faults);
    if (!object) return;
    // Only the button component is switched; the object itself stays active.
    if (auto* button = object->getComponent<engine::Button>())
        button->setEnabled(on);
    else
        faults.report(self, who(self) + ": \"" + std::string(name) + "\" has no button");
}

void loadScene(const engine::Behaviour& self, int buildIndex) {
    if (auto* manager = scenes(self)) manager->loadScene(buildIndex);
}

void loadScene(const engine::Behaviour& self, std::string_view name) {
    if (auto* manager = scenes(self)) manager->loadScene(name);
}

// The ping-pong returns to the scale the object had at the start, so call this once the object has
// reached its resting size.
void pulse(engine::GameObject& object) {
    engine::tween::scaleXY(object, 1.1f, 1.1f, 0.5f,
                           {.ease = "easeOutElastic", .loop = engine::TweenLoop::PingPong});
}

}  // namespace firebell::screen
