/*
 * Copies the visibility of one area root of the level controller onto the direct children of this
 * object, on the first frame and again on every update.
 */
#include "game/level/environ_check.h"

#include "engine/core/runtime.h"
#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"

namespace firebell {

void environCheck::start() {
    mainScript = runtime().findObjectOfType<trackGameObjects>();
    mirrorArea();
}

void environCheck::update() {
    mirrorArea();
}

void environCheck::mirrorArea() {
    if (!mainScript) {
        faults_.report(*this, "environCheck: no trackGameObjects in the scene");
        return;
    }
    // The enum value serves directly as the index, so its order must match that of `environment`.
    const engine::GameObject* area = element(mainScript->environment, static_cast<int>(codeSection),
                                             "trackGameObjects: environment", *this, faults_);
    if (!area) return;
    // The area counts as shown only if its parents are on too. Children are compared by their own
    // switch, so setActive is called only on a change.
    const bool shown = area->activeInHierarchy();
    for (const auto& child : gameObject().children())
        if (child->activeSelf() != shown) child->setActive(shown);
}

void environCheck::describe(engine::Describe<environCheck>& d) {
    d.field("codeSection", &environCheck::codeSection,
            {{"first", 0}, {"second", 1}, {"third", 2}, {"forth", 3}, {"fifth", 4}});
    d.field("mainScript", &environCheck::mainScript);
}
FIREBELL_COMPONENT(environCheck)

}  // namespace firebell
