/*
 * Defines the shared flag and registers the four instance fields; the static flag is not among
 * them.
 */
#include "game/frontend/slide_effect.h"

namespace firebell {

bool SlideEffect::done = false;

void SlideEffect::describe(engine::Describe<SlideEffect>& d) {
    d.field("angle", &SlideEffect::angle);
    d.field("time", &SlideEffect::time);
    d.field("speed", &SlideEffect::speed);
    d.field("axis", &SlideEffect::axis);
}
FIREBELL_COMPONENT(SlideEffect)

}  // namespace firebell
