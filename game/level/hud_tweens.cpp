#include "game/level/hud_tweens.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"

namespace firebell::hud {

void slideY(engine::Behaviour& requester, FaultLog& faults, std::string_view name,
            const Slide& slide) {
    auto* tweens = requester.runtime().service<engine::Tweens>();
    engine::GameObject* object = requester.runtime().find(name);
    if (!tweens || !object) {
        faults.report(requester, "no HUD object \"" + std::string(name) + "\" to slide");
        return;
    }
    engine::TweenRequest request;
    request.target = object;
    request.kind = engine::TweenKind::Move;
    request.axis = engine::TweenAxis::Y;
    request.local = slide.local;
    request.to = {0, slide.y, 0};
    request.duration = slide.duration;
    request.options.delay = slide.delay;
    request.options.ease = "linear";
    if (!slide.onComplete.empty()) {
        request.options.onComplete = std::string(slide.onComplete);
        request.options.onCompleteTarget = &requester.gameObject();
    }
    tweens->request(request);
}

void slideHudAway(engine::Behaviour& requester, FaultLog& faults, float duration) {
    slideY(requester, faults, pauseButton, {.y = awayY, .duration = duration});
    slideY(requester, faults, clock, {.y = awayY, .duration = duration});
}

void slideHudIn(engine::Behaviour& requester, FaultLog& faults, float duration) {
    slideY(requester, faults, pauseButton, {.y = pauseShownY, .duration = duration});
    slideY(requester, faults, clock, {.y = clockShownY, .duration = duration});
}

}  // namespace firebell::hud
