#include "game/frontend/left_arrow_effect.h"

#include "engine/core/object.h"
#include "game/frontend/screen.h"

namespace firebell {

void LeftArrowEffect::start() {
    const engine::Vector3 p = transform().position();
    screen::request(runtime(),
                    {.target = &gameObject(),
                     .kind = engine::TweenKind::Move,
                     .to = {p.x + 0.2f, p.y, 0},
                     .duration = 0.5f,
                     .options = {.ease = "easeOutSine", .loop = engine::TweenLoop::PingPong}});
}

void LeftArrowEffect::describe(engine::Describe<LeftArrowEffect>&) {}
FIREBELL_COMPONENT(LeftArrowEffect)

}  // namespace firebell
