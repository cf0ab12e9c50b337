/*
 * Lets the player collect the phone once: it hides the visible parts, marks the player as inside
 * the corridors through the shared corriderIn flag and shows a message that a delayed call takes
 * down. The object itself stays, since that call and carried still need it.
 */
#include "game/missions/school/mobile_pick.h"

#include "engine/reflect/describe.h"
#include "game/missions/school/school_support.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr int kMapIconChild = 0;
constexpr int kMarker = 1;
constexpr float kMessageSeconds = 2;
}  // namespace

void mobilePick::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || carried_) return;
    carried_ = true;
    GameManager::Instance(runtime()).corriderIn = true;
    disableOwnBoxCollider(*this, faults_);
    if (engine::GameObject* icon = childAt(*this, faults_, gameObject(), kMapIconChild))
        removeMapIcon(*this, faults_, *icon);
    setOwnChildActive(*this, faults_, kMarker, false);
    hideMesh(*this, faults_, gameObject());
    showMessage(*this, faults_, runMessage, true);
    // The name must match the one registered in describe.
    invoke("hideRunTxt", kMessageSeconds);
}

void mobilePick::hideRunTxt() {
    showMessage(*this, faults_, runMessage, false);
}

void mobilePick::describe(engine::Describe<mobilePick>& d) {
    d.op("hideRunTxt", &mobilePick::hideRunTxt);
}
FIREBELL_COMPONENT(mobilePick)

}  // namespace firebell
