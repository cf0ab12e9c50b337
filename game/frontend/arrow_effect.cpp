#include "game/frontend/arrow_effect.h"

#include "engine/core/object.h"
#include "game/frontend/screen.h"

namespace firebell {

void ArrowEffect::start() {
    screen::request(runtime(), {.target = &gameObject(),
                                .kind = engine::TweenKind::Scale,
                                .axis = engine::TweenAxis::X,
                                .to = {0.98f, 0, 0},
                                .options = {.speed = 0.1f, .loop = engine::TweenLoop::PingPong}});
}

void ArrowEffect::describe(engine::Describe<ArrowEffect>&) {}
FIREBELL_COMPONENT(ArrowEffect)

}  // namespace firebell
