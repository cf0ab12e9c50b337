#include "game/station/gate.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio.h"

namespace firebell {

namespace {
constexpr double kOpenSeconds = 3;
}  // namespace

// Triggers block nobody, and switching the gate's own trigger off and on again would make
// whoever stands in it enter once more and hold the gate open for ever: only solid boxes count.
engine::BoxCollider* firstSolidBox(engine::GameObject& part) {
    for (engine::BoxCollider* box : part.getComponentsInChildren<engine::BoxCollider>(true))
        if (!box->isTrigger()) return box;
    return nullptr;
}

void Gate::start() {
    if (gates.empty()) {
        log("Gate has no rotating parts assigned in inspector. Ignoring this gate");
        runtime().destroy(*this);
        return;
    }
    boxColliders.clear();
    for (auto& part : gates)
        boxColliders.emplace_back(part ? firstSolidBox(part->gameObject()) : nullptr);
}

void Gate::setPassable(bool passable) {
    for (auto& box : boxColliders)
        if (box) box->setEnabled(!passable);
}

void Gate::onTriggerEnter(engine::Collider&) {
    engine::playClipAtPoint(runtime(), gateSound, transform().position());
    startRoutine(letThrough());
}

// Overlapping entries each run their own 3 s; the first to end closes the gate again.
engine::Routine Gate::letThrough() {
    setPassable(true);
    co_await engine::seconds(kOpenSeconds);
    setPassable(false);
}

void Gate::describe(engine::Describe<Gate>& d) {
    d.field("gateSound", &Gate::gateSound);
    d.field("gates", &Gate::gates);
    d.field("boxColliders", &Gate::boxColliders);
}
FIREBELL_COMPONENT(Gate)

}  // namespace firebell
