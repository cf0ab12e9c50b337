/*
 * Starts the shared passage inwards when a player body walks into the trigger; other bodies are
 * ignored.
 */
#include "game/missions/school/doors_switch.h"

#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/school_support.h"

namespace firebell {

void doorsSwitch::awake() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void doorsSwitch::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* body = playerRoot(other);
    if (!body) return;
    // Nothing follows the passage here: unlike doorOut, this door schedules no clock restart.
    startRoutine(passDoor(*this, faults_, mainScript, body, schoolDoors, true));
}

void doorsSwitch::describe(engine::Describe<doorsSwitch>& d) {
    d.field("schoolDoors", &doorsSwitch::schoolDoors, doorKindNames());
    d.field("mainScript", &doorsSwitch::mainScript);
}
FIREBELL_COMPONENT(doorsSwitch)

}  // namespace firebell
