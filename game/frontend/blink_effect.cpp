/*
 * Runs one coroutine that switches the sprite's alpha between 0 and 1, storing each random wait in
 * `time` before it sleeps.
 */
#include "game/frontend/blink_effect.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace firebell {

void BlinkEffect::start() {
    auto* sprite = gameObject().getComponent<engine::SpriteRenderer>();
    if (!sprite) {
        log("BlinkEffect: \"" + gameObject().path() + "\" has no sprite to blink");
        return;
    }
    startRoutine(blink(sprite));
}

float BlinkEffect::nextWait() {
    return runtime().random().range(0.0f, 1.0f);
}

engine::Routine BlinkEffect::blink(engine::Ref<engine::SpriteRenderer> sprite) {
    while (sprite) {
        // The whole colour is written, so a tint set on the sprite is replaced by white.
        sprite->color = {1, 1, 1, 0};
        time = nextWait();
        co_await engine::seconds(time);
        // The sprite may be gone after the wait, so the reference is tested again before use.
        if (!sprite) break;
        sprite->color = {1, 1, 1, 1};
        time = nextWait();
        co_await engine::seconds(time);
    }
}

void BlinkEffect::describe(engine::Describe<BlinkEffect>& d) {
    d.field("time", &BlinkEffect::time);
}
FIREBELL_COMPONENT(BlinkEffect)

}  // namespace firebell
