/*
 * Starts one endless tween between the arrow's starting point and a point at greater x.
 */
#include "game/frontend/left_arrow_effect.h"

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace firebell {

void LeftArrowEffect::start() {
    const engine::Vector3 p = transform().position();
    // The end point is worked out once, from the world position at start: x 1 gives 1.2.
    engine::tween::move(gameObject(), {p.x + 0.2f, p.y, 0}, 0.5f, engine::tween::World,
                        {.ease = "easeOutSine", .loop = engine::TweenLoop::PingPong});
}

void LeftArrowEffect::describe(engine::Describe<LeftArrowEffect>&) {}
FIREBELL_COMPONENT(LeftArrowEffect)

}  // namespace firebell
