#include "game/frontend/button_effect.h"

#include "engine/core/object.h"
#include "game/frontend/screen.h"

namespace firebell {

void ButtonEffect::start() {
    // Tilted first, so that the swing towards -5 degrees rocks it across the upright pose.
    transform().rotate({0, 0, 5});
    screen::request(runtime(), {.target = &gameObject(),
                                .kind = engine::TweenKind::Rotate,
                                .axis = engine::TweenAxis::Z,
                                .to = {0, 0, -5},
                                .options = {.speed = 45, .loop = engine::TweenLoop::PingPong}});
}

void ButtonEffect::describe(engine::Describe<ButtonEffect>&) {}
FIREBELL_COMPONENT(ButtonEffect)

}  // namespace firebell
