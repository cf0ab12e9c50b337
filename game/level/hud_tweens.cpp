/*
 * Turns a slide request into a vertical tween on a HUD object looked up by name. The two helpers
 * use it to move the pause button and the clock together, ignoring the handles.
 */
#include "game/level/hud_tweens.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace firebell::hud {

engine::TweenHandle slideY(engine::Behaviour& requester, FaultLog& faults, std::string_view name,
                           const Slide& slide) {
    engine::GameObject* object = requester.runtime().find(name);
    if (!object) {
        faults.report(requester, "no HUD object \"" + std::string(name) + "\" to slide");
        return {};
    }
    // The completion operation goes to the requester's object, not to the one that slides; without
    // an operation the target stays null.
    const bool tells = !slide.onComplete.empty();
    return engine::tween::moveY(*object, slide.y, slide.duration, slide.local,
                                {.delay = slide.delay,
                                 .onComplete = std::string(slide.onComplete),
                                 .onCompleteTarget = tells ? &requester.gameObject() : nullptr});
}

void slideHudAway(engine::Behaviour& requester, FaultLog& faults, float duration) {
    slideY(requester, faults, pauseButton, {.y = awayY, .duration = duration});
    slideY(requester, faults, clock, {.y = awayY, .duration = duration});
}

// Both pieces hide at 20 but rest at different heights, 0.72 and 1.9, so each needs its own
// target.
void slideHudIn(engine::Behaviour& requester, FaultLog& faults, float duration) {
    slideY(requester, faults, pauseButton, {.y = pauseShownY, .duration = duration});
    slideY(requester, faults, clock, {.y = clockShownY, .duration = duration});
}

}  // namespace firebell::hud
