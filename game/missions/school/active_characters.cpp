/*
 * Swaps a placeholder for a guard when the player enters the trigger, testing the tag on the root
 * so that any child collider of the player counts.
 */
#include "game/missions/school/active_characters.h"

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "game/missions/school/school_support.h"

namespace firebell {

void activeCharacters::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().root().compareTag("Player")) return;
    // Removing the box first keeps later entries from repeating the swap; a missing guard is
    // reported, but the marker still goes.
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) runtime().destroy(*box);
    setObjectActive(dumyChar, false, "activeCharacters: dumyChar", *this, faults_);
    if (guardScript)
        enableEnvironCheck(*guardScript, *this, faults_);
    else
        faults_.report(*this, "activeCharacters: guardScript is not set");
    removeMapIcon(gameObject());
}

void activeCharacters::describe(engine::Describe<activeCharacters>& d) {
    d.field("dumyChar", &activeCharacters::dumyChar);
    d.field("guardScript", &activeCharacters::guardScript);
}
FIREBELL_COMPONENT(activeCharacters)

}  // namespace firebell
