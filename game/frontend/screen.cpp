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
