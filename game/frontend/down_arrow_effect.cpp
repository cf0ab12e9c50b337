/*
 * Starts one endless tween between the arrow's starting point and a point below it, eased at the
 * turn.
 */
#include "game/frontend/down_arrow_effect.h"

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace firebell {

void DownArrowEffect::start() {
    const engine::Vector3 p = transform().position();
    // The end point is worked out once, from the position at start: y 3 gives 2.8.
    engine::tween::move(gameObject(), {p.x, p.y - 0.2f, 0}, 0.5f, engine::tween::World,
                        {.ease = "easeOutSine", .loop = engine::TweenLoop::PingPong});
}

void DownArrowEffect::describe(engine::Describe<DownArrowEffect>&) {}
FIREBELL_COMPONENT(DownArrowEffect)

}  // namespace firebell
