/*
 * Lets the player collect a bag once and hides its mesh and marker while the object itself stays.
 * It has to stay because the escape point asks carried and the delayed hideRunTxt still has to
 * take the message down.
 */
#include "game/missions/school/pick_bag.h"

#include "engine/reflect/describe.h"
#include "game/missions/school/school_support.h"

namespace firebell {

namespace {
constexpr int kMarker = 0;
constexpr float kMessageSeconds = 2;
}  // namespace

void pickBag::onTriggerEnter(engine::Collider& other) {
    if (carried_ || !playerRoot(other)) return;
    carried_ = true;
    showMessage(*this, faults_, runMessage, true);
    hideMesh(*this, faults_, gameObject());
    setOwnChildActive(*this, faults_, kMarker, false);
    invoke("hideRunTxt", kMessageSeconds);
    disableOwnBoxCollider(*this, faults_);
}

void pickBag::hideRunTxt() {
    showMessage(*this, faults_, runMessage, false);
}

void pickBag::describe(engine::Describe<pickBag>& d) {
    d.op("hideRunTxt", &pickBag::hideRunTxt);
}
FIREBELL_COMPONENT(pickBag)

}  // namespace firebell
