/*
 * Ends a level when the player reaches a place with its conditions met. Entering asks ready, which
 * joins two optional conditions, a carried item and a fallen target, and then calls the level
 * controller's levelComplete once. An early arrival leaves reached false, so the player can come
 * back.
 */
#include "game/missions/school/escape_point.h"

#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/carried_item.h"
#include "game/missions/school/enemy_controller.h"
#include "game/missions/school/school_support.h"

namespace firebell {

void escapePoint::awake() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
}

bool escapePoint::itemCarried() {
    if (!field(item, "escapePoint: item", *this, faults_)) return false;
    // CarriedItem is an interface beside the component base, so the pickup is found by casting
    // each component; the first match gives the answer.
    for (const auto& component : item->components())
        if (const auto* pickup = dynamic_cast<const CarriedItem*>(component.get()))
            return pickup->carried();
    faults_.report(*this, "escapePoint: " + item->name() + " carries no pickup");
    return false;
}

bool escapePoint::ready() {
    if (!item && !felled) {
        faults_.report(*this, "escapePoint: neither item nor felled is set");
        return false;
    }
    // An unset condition counts as met, so with only item set no target is asked.
    return (!item || itemCarried()) && (!felled || felled->fallen);
}

void escapePoint::onTriggerEnter(engine::Collider& other) {
    if (reached || !playerRoot(other) || !ready()) return;
    if (!mainScript) {
        faults_.report(*this, "escapePoint: no trackGameObjects in the scene");
        return;
    }
    reached = true;
    mainScript->levelComplete();
}

void escapePoint::describe(engine::Describe<escapePoint>& d) {
    d.field("item", &escapePoint::item);
    d.field("felled", &escapePoint::felled);
    d.field("mainScript", &escapePoint::mainScript);
    d.field("reached", &escapePoint::reached);
}
FIREBELL_COMPONENT(escapePoint)

}  // namespace firebell
