#include "game/frontend/screen.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/media/audio.h"
#include "engine/media/audio_source.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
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

void scaleTween(engine::Runtime& runtime, engine::GameObject& object, engine::TweenAxis axis,
                float to, float duration, float delay, std::string_view ease,
                std::string_view onComplete, engine::GameObject* receiver) {
    engine::TweenRequest r;
    r.target = &object;
    r.kind = engine::TweenKind::Scale;
    r.axis = axis;
    r.to = {to, to, to};
    r.duration = duration;
    r.options.delay = delay;
    r.options.ease = std::string(ease);
    r.options.onComplete = std::string(onComplete);
    r.options.onCompleteTarget = receiver;
    request(runtime, r);
}

}  // namespace

bool request(engine::Runtime& runtime, const engine::TweenRequest& r) {
    auto* tweens = runtime.service<engine::Tweens>();
    return tweens && tweens->request(r);
}

engine::GameObject* find(const engine::Behaviour& self, std::string_view name) {
    engine::GameObject* found = self.runtime().find(name);
    if (!found) self.log(who(self) + ": no object \"" + std::string(name) + "\" in the scene");
    return found;
}

engine::GameObject* field(const engine::Behaviour& self, const engine::Ref<engine::GameObject>& ref,
                          std::string_view fieldName) {
    engine::GameObject* object = ref.get();
    if (!object) self.log(who(self) + ": " + std::string(fieldName) + " is not set");
    return object;
}

engine::GameObject* element(const engine::Behaviour& self,
                            const std::vector<engine::Ref<engine::GameObject>>& list,
                            std::string_view fieldName, int index) {
    engine::GameObject* object =
        index >= 0 && static_cast<size_t>(index) < list.size() ? list[index].get() : nullptr;
    if (!object)
        self.log(who(self) + ": " + std::string(fieldName) + "[" + std::to_string(index) +
                 "] is not set");
    return object;
}

void show(engine::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

void forceLandscape(engine::Runtime& runtime) {
    runtime.device().orientation = engine::ScreenOrientation::LandscapeLeft;
}

void resumeAudio(engine::Runtime& runtime) {
    auto& audio = engine::Audio::of(runtime);
    audio.pause = false;
    audio.volume = 1;
}

void menuMusicFull(const engine::Behaviour& self) {
    engine::GameObject* music = find(self, "bgSound");
    if (!music) return;
    if (auto* source = music->getComponent<engine::AudioSource>())
        source->setVolume(1);
    else
        self.log(who(self) + ": \"bgSound\" has no audio source");
}

void enableButton(const engine::Behaviour& self, std::string_view name, bool on) {
    engine::GameObject* object = find(self, name);
    if (!object) return;
    if (auto* button = object->getComponent<engine::Button>())
        button->setEnabled(on);
    else
        self.log(who(self) + ": \"" + std::string(name) + "\" has no button");
}

void loadScene(const engine::Behaviour& self, int buildIndex) {
    if (auto* manager = scenes(self)) manager->loadScene(buildIndex);
}

void loadScene(const engine::Behaviour& self, std::string_view name) {
    if (auto* manager = scenes(self)) manager->loadScene(name);
}

void scaleXY(engine::Runtime& runtime, engine::GameObject& object, float to, float duration,
             float delay, std::string_view ease, std::string_view onComplete,
             engine::GameObject* receiver) {
    scaleTween(runtime, object, engine::TweenAxis::XY, to, duration, delay, ease, onComplete,
               receiver);
}

void scaleAll(engine::Runtime& runtime, engine::GameObject& object, float to, float duration,
              float delay, std::string_view ease, std::string_view onComplete,
              engine::GameObject* receiver) {
    scaleTween(runtime, object, engine::TweenAxis::All, to, duration, delay, ease, onComplete,
               receiver);
}

void pulse(engine::Runtime& runtime, engine::GameObject& object) {
    engine::TweenRequest r;
    r.target = &object;
    r.kind = engine::TweenKind::Scale;
    r.axis = engine::TweenAxis::XY;
    r.to = {1.1f, 1.1f, 1.1f};
    r.duration = 0.5f;
    r.options.ease = "easeOutElastic";
    r.options.loop = engine::TweenLoop::PingPong;
    request(runtime, r);
}

}  // namespace firebell::screen
