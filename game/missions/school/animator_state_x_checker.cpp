#include "game/missions/school/animator_state_x_checker.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/media/animator.h"
#include "engine/reflect/describe.h"

namespace firebell {

namespace {
constexpr float kTurnDegrees = 180;
}

void animatorStateXChecker::awake() {
    if (auto* animator = gameObject().getComponentInChildren<engine::Animator>(true))
        animator->setBool("walk", true);
    else
        faults_.report(*this, "animatorStateXChecker: no Animator on the character");
}

void animatorStateXChecker::onEnable() {
    // Switching the object off ends the loop with its routines; switching only this component
    // off does not, so a loop still running is replaced rather than doubled.
    stopRoutine(pacing_);
    pacing_ = startRoutine(pace());
}

engine::Routine animatorStateXChecker::pace() {
    for (;;) {
        co_await engine::seconds(rotationWait);
        engine::Transform& t = transform();
        const engine::Vector3 e = t.eulerAngles();
        t.setEulerAngles({e.x, std::fmod(e.y + kTurnDegrees, 360.0f), e.z});
    }
}

void animatorStateXChecker::describe(engine::Describe<animatorStateXChecker>& d) {
    d.field("rotationWait", &animatorStateXChecker::rotationWait);
}
FIREBELL_COMPONENT(animatorStateXChecker)

}  // namespace firebell
