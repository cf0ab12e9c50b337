/*
 * Keeps one holder object alive across scene loads: the first to awake claims the shared
 * `instance`, and a later one destroys its own object instead.
 */
#include "game/frontend/bg_sound_controller.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace firebell {

engine::Ref<BgSoundController> BgSoundController::instance;

BgSoundController* BgSoundController::Instance() {
    BgSoundController* live = instance.get();
    // A holder already being destroyed counts as none, so a new one can take over.
    return live && !live->destroying() ? live : nullptr;
}

void BgSoundController::awake() {
    if (BgSoundController* other = Instance(); other && other != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    runtime().keepAcrossLoads(gameObject());
}

void BgSoundController::describe(engine::Describe<BgSoundController>&) {}
FIREBELL_COMPONENT(BgSoundController)

}  // namespace firebell
