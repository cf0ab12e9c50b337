/*
 * Takes a player body out through passDoor and then schedules the clock's restart. Because leave
 * awaits the passage, the delay counts from its end: about 1.3 + 1 = 2.3 s after the trigger when
 * areas are swapped, and 1 s when the passage is skipped.
 */
#include "game/missions/school/door_out.h"

#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/mission_clock.h"
#include "game/missions/school/school_support.h"

namespace firebell {

namespace {
constexpr float kClockRestartDelay = 1;
}

void doorOut::awake() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void doorOut::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* body = playerRoot(other);
    if (!body) return;
    log("gatesEnternce");
    startRoutine(leave(body));
}

engine::Routine doorOut::leave(engine::Ref<engine::GameObject> body) {
    co_await passDoor(*this, faults_, mainScript, body, schoolDoors, false);
    // Also after a passage that swapped nothing: the door restarts the clock whenever it is used.
    invoke("startTimeAgain", kClockRestartDelay);
}

// Free play is tested when the call arrives, not when it was scheduled, so a level that ends
// during the delay keeps its clock stopped.
void doorOut::startTimeAgain() {
    if (!mainScript) {
        faults_.report(*this, "doorOut: no trackGameObjects in the scene");
        return;
    }
    if (inFreePlay(*mainScript)) mainScript->starttime = true;
}

void doorOut::describe(engine::Describe<doorOut>& d) {
    d.field("schoolDoors", &doorOut::schoolDoors, doorKindNames());
    d.field("mainScript", &doorOut::mainScript);
    d.op("startTimeAgain", &doorOut::startTimeAgain);
}
FIREBELL_COMPONENT(doorOut)

}  // namespace firebell
