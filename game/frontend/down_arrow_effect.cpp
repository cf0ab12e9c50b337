#include "game/frontend/down_arrow_effect.h"

#include "engine/core/object.h"
#include "game/frontend/screen.h"

namespace firebell {

void DownArrowEffect::start() {
    const engine::Vector3 p = transform().position();
    screen::request(runtime(),
                    {.target = &gameObject(),
                     .kind = engine::TweenKind::Move,
                     .to = {p.x, p.y - 0.2f, 0},
                     .duration = 0.5f,
                     .options = {.ease = "easeOutSine", .loop = engine::TweenLoop::PingPong}});
}

void DownArrowEffect::describe(engine::Describe<DownArrowEffect>&) {}
FIREBELL_COMPONENT(DownArrowEffect)

}  // namespace firebell
