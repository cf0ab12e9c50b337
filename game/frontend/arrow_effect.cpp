/*
 * Starts one endless ping-pong tween on the object's x scale; after start() no code here runs per
 * frame.
 */
#include "game/frontend/arrow_effect.h"

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace firebell {

void ArrowEffect::start() {
    engine::tween::scaleX(gameObject(), 0.98f, 0,
                          {.speed = 0.1f, .loop = engine::TweenLoop::PingPong});
}

void ArrowEffect::describe(engine::Describe<ArrowEffect>&) {}
FIREBELL_COMPONENT(ArrowEffect)

}  // namespace firebell
