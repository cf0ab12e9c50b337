/*
 * Hands its own object to screen::pulse() once, when the component starts.
 */
#include "game/frontend/scale_btn_effect.h"

#include "game/frontend/screen.h"

namespace firebell {

void ScaleBtnEffect::start() {
    screen::pulse(gameObject());
}

void ScaleBtnEffect::describe(engine::Describe<ScaleBtnEffect>&) {}
FIREBELL_COMPONENT(ScaleBtnEffect)

}  // namespace firebell
