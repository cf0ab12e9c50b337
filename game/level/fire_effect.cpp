/*
 * Ends a fire in two steps: stop halts the particle systems at once and starts a coroutine, which
 * waits out the dying flames before it compares the put-out count with the level's fires and
 * removes the object. The controller looked up in awake supplies both the fire total and the
 * completion component.
 */
#include "game/level/fire_effect.h"

#include "engine/core/object.h"
#include "engine/media/particle_system.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr float kAfterFlamesSeconds = 2;
}

void fireEffect::awake() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void fireEffect::stop() {
    // Stopped twice, a last fire would win the level twice.
    if (stopped_) return;
    stopped_ = true;
    for (auto* particles : gameObject().getComponentsInChildren<engine::ParticleSystem>(true))
        particles->stop(false);
    startRoutine(burnOut());
}

engine::Routine fireEffect::burnOut() {
    // With a stopDuration of 3 the check runs 5 seconds after stop. The count is read only after
    // this wait, so fires counted in the meantime are included.
    co_await engine::seconds(stopDuration + kAfterFlamesSeconds);
    if (!mainScript) {
        log("fireEffect: no trackGameObjects in the scene");
    } else if (GameManager::Instance(runtime()).targetedAreas ==
               static_cast<float>(mainScript->firePalces)) {
        if (mainScript->levelWinScript)
            mainScript->levelWinScript->showLevelCompleted();
        else
            log("fireEffect: the level has no collisionDetector");
    }
    gameObject().destroy();
}

void fireEffect::describe(engine::Describe<fireEffect>& d) {
    d.field("stopDuration", &fireEffect::stopDuration);
    d.field("mainScript", &fireEffect::mainScript);
    d.op("stop", &fireEffect::stop);
}
FIREBELL_COMPONENT(fireEffect)

}  // namespace firebell
