/*
 * Finds the level controller once on creation, then turns a player's touch into a failed level.
 */
#include "game/missions/school/security_laser.h"

#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"

namespace firebell {

void securityLaser::awake() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

void securityLaser::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& root = other.gameObject().root();
    if (once || !(root.compareTag("Player") || root.compareTag("mainp"))) return;
    if (!mainScript) {
        faults_.report(*this, "securityLaser: no trackGameObjects in the scene");
        return;
    }
    // Set after the controller check, so a touch that finds no controller does not use the barrier
    // up.
    once = true;
    // Comes before GameOver(), so the flag is already set while that call runs.
    mainScript->crashed = true;
    mainScript->GameOver();
}

void securityLaser::describe(engine::Describe<securityLaser>& d) {
    d.field("once", &securityLaser::once);
    d.field("mainScript", &securityLaser::mainScript);
}
FIREBELL_COMPONENT(securityLaser)

}  // namespace firebell
