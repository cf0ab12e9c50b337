/*
 * Carries out the catch of a pupil in two stages. The collision slows time, counts the catch,
 * updates the marker and map, and may run the goal check; a delayed call then stops the runner and
 * restores the time scale. The stored level chooses between two object layouts, each with its own
 * catch method and delayed call. `one` keeps a pupil from counting twice, and `temp` hands the
 * model from the first stage to the second.
 */
#include "game/missions/school/count_chor.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/saturating.h"
#include "engine/kits/waypoint_mover.h"
#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/disable_ragdoll.h"
#include "game/missions/school/school_levels.h"
#include "game/missions/school/school_support.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr float kSlowMotion = 0.3f;
constexpr float kAloneRestoreSeconds = 1;
constexpr float kCarriedRestoreSeconds = 1.5f;
constexpr float kLyingRoll = -90;

// Gives null for a null parent or an index past the end: with one child, index 1 fails because 1
// <= 1. Lookups can therefore be nested without tests in between.
engine::GameObject* childOf(engine::GameObject* parent, size_t index) {
    if (!parent || parent->transform().childCount() <= index) return nullptr;
    return &parent->transform().child(index)->gameObject();
}

// Null for a null child and for an object without a parent, so two steps up can be written as one
// expression.
engine::GameObject* parentOf(engine::GameObject* child) {
    engine::Transform* parent = child ? child->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

void CountChor::awake() {
    one = false;
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void CountChor::onCollisionEnter(const engine::Collision& other) {
    if (!other.gameObject->compareTag("Player") || one) return;
    GameManager& game = GameManager::Instance(runtime());
    log("pakr liya chor" + std::to_string(game.countChors));
    // Set ahead of the count, so further contacts return at the test above.
    one = true;
    runtime().setTimeScale(kSlowMotion);
    engine::countUp(game.countChors);
    const int level = storedLevel(runtime());
    if (level == kSimpleChaseLevel)
        catchAlone();
    else
        catchCarried();
    refreshMap();
    // Equality makes the check run once per target: with a target of 3, catches 1 and 2 pass by, 3
    // runs it and a 4th does not repeat it. A level without a target runs no check here.
    const std::optional<int> target = catchesNeeded(level);
    if (target && game.countChors == *target) runGoalCheck(*this, mainScript.get(), faults_);
}

void CountChor::catchAlone() {
    if (engine::GameObject* marker = childOf(&gameObject(), 0)) {
        marker->setActive(false);
        hideMapIcon(*marker);
    } else {
        faults_.report(*this, "CountChor: no marker at child 0");
    }
    // Called by name, so the string must stay in step with the d.op entry in describe.
    invoke("corctsecTime", kAloneRestoreSeconds);
}

// One step up is the holder, whose child 1 is the model; a second step up is the carrier, whose
// child 0 is the marker. A missing part is reported, yet the delayed call is still scheduled so
// that time does not stay slow.
void CountChor::catchCarried() {
    engine::GameObject* holder = parentOf(&gameObject());
    temp = childOf(holder, 1);
    if (auto* ragdoll = temp ? temp->getComponent<DisableRagdoll>() : nullptr)
        ragdoll->DisableRagDoll(true, temp.get());
    else
        faults_.report(*this, "CountChor: no pupil model with DisableRagdoll at child 1");
    if (engine::GameObject* marker = childOf(parentOf(holder), 0)) {
        marker->setActive(false);
        hideMapIcon(*marker);
    } else {
        faults_.report(*this, "CountChor: no carrier with a marker at child 0");
    }
    invoke("correctTimeScle", kCarriedRestoreSeconds);
}

void CountChor::refreshMap() {
    if (!mainScript || !mainScript->map) {
        faults_.report(*this, "CountChor: the level controller has no map");
        return;
    }
    // Switched off first so that the map comes on afresh; it also ends up on if it was off before.
    mainScript->map->setActive(false);
    mainScript->map->setActive(true);
}

// Serves both layouts: the runner is this object in the simple one and the carrier in the other. A
// null runner and a missing mover are reported alike.
void CountChor::stopRun(engine::GameObject* runner) {
    if (auto* mover = runner ? runner->getComponent<engine::WaypointMover>() : nullptr)
        mover->stop();
    else
        faults_.report(*this, "CountChor: no WaypointMover on the pupil's runner");
}

void CountChor::corctsecTime() {
    stopRun(&gameObject());
    runtime().setTimeScale(1);
}

void CountChor::correctTimeScle() {
    // The normal speed comes back whatever became of the pupil, or the game stays slow.
    if (engine::GameObject* carrier = parentOf(parentOf(temp.get()))) {
        stopRun(carrier);
        // Lying down along the way it ran: the heading is its yaw.
        engine::Transform& t = carrier->transform();
        // With a local yaw of 40 the carrier ends at (0, 40, -90); any pitch it had is dropped.
        t.setLocalEulerAngles({0, t.localEulerAngles().y, kLyingRoll});
    } else {
        faults_.report(*this, "CountChor: the caught pupil has no carrier");
    }
    runtime().setTimeScale(1);
}

void CountChor::describe(engine::Describe<CountChor>& d) {
    d.field("one", &CountChor::one);
    d.field("temp", &CountChor::temp);
    d.field("mainScript", &CountChor::mainScript);
    d.op("corctsecTime", &CountChor::corctsecTime);
    d.op("correctTimeScle", &CountChor::correctTimeScle);
}
FIREBELL_COMPONENT(CountChor)

}  // namespace firebell
