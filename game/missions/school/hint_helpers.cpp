/*
 * Holds small trigger and animation-event helpers that work independently of each other. Respawner
 * moves the player part back to a named point, showCollider runs a timed arrow hint through one
 * routine, and myAnim hides an object of the level controller. A missing object is reported
 * instead of used, and the last two types only register themselves.
 */
#include "game/missions/school/hint_helpers.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/renderer.h"
#include "engine/reflect/describe.h"
#include "game/level/track_game_objects.h"

namespace firebell {

namespace {
constexpr double kHintSeconds = 2.5;
constexpr int kArrows = 4;
}  // namespace

void Respawner::awake() {
    location = runtime().find("Respawn");
}

void Respawner::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (!body.compareTag("Player")) return;
    if (!location) location = runtime().find("Respawn");
    if (!location) {
        faults_.report(*this, "Respawner: no \"Respawn\" point in the scene");
        return;
    }
    // The collider's own object, not its root: the part tagged "Player" is what goes back.
    body.transform().setPosition(location->transform().position());
}

void Respawner::describe(engine::Describe<Respawner>& d) {
    d.field("location", &Respawner::location);
}
FIREBELL_COMPONENT(Respawner)

void showCollider::onTriggerEnter(engine::Collider&) {
    // The hint plays once; a second body arriving while it shows changes nothing.
    if (fired_) return;
    fired_ = true;
    startRoutine(hint());
}

engine::Routine showCollider::hint() {
    showArrow(4, false);
    showArrow(1, true);
    co_await engine::seconds(kHintSeconds);
    // All four arrows are hidden, not just arrow 1, so none stays behind whichever were showing
    // before; n runs from 1 to 4 and gives btnArrow1 to btnArrow4.
    for (int n = 1; n <= kArrows; ++n)
        showArrow(n, false);
    // Must stay last: the object that goes carries this component and its routine.
    runtime().destroy(gameObject());
}

void showCollider::showArrow(int number, bool shown) {
    const std::string name = "btnArrow" + std::to_string(number);
    engine::GameObject* arrow = runtime().find(name);
    engine::Renderer* renderer = arrow ? arrow->getComponent<engine::Renderer>() : nullptr;
    if (!renderer) {
        faults_.report(*this, "showCollider: no renderer on \"" + name + "\"");
        return;
    }
    // Only the renderer is switched, so the arrow object itself stays active and its other
    // components are untouched.
    renderer->setEnabled(shown);
}

void showCollider::describe(engine::Describe<showCollider>&) {}
FIREBELL_COMPONENT(showCollider)

void myAnim::func2() {
    trackGameObjects* level = trackGameObjects::instance;
    if (!level || !level->Coll) {
        faults_.report(*this, "myAnim: no level controller with a Coll object");
        return;
    }
    level->Coll->setActive(false);
}

void myAnim::describe(engine::Describe<myAnim>& d) {
    // func1 has an empty body but is registered like func2, so both names are known.
    d.op("func1", &myAnim::func1);
    d.op("func2", &myAnim::func2);
}
FIREBELL_COMPONENT(myAnim)

void ArrowLookAt::describe(engine::Describe<ArrowLookAt>&) {}
FIREBELL_COMPONENT(ArrowLookAt)

void changeCam::describe(engine::Describe<changeCam>&) {}
FIREBELL_COMPONENT(changeCam)

}  // namespace firebell
