#include "game/frontend/button_effect.h"

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace firebell {

void ButtonEffect::start() {
    // Tilted first, so that the swing towards -5 degrees rocks it across the upright pose.
    transform().rotate({0, 0, 5});
    engine::tween::rotateZ(gameObject(), -5, 0, engine::tween::World,
                           {.speed = 45, .loop = engine::TweenLoop::PingPong});
}

void ButtonEffect::describe(engine::Describe<ButtonEffect>&) {}
FIREBELL_COMPONENT(ButtonEffect)

}  // namespace firebell
