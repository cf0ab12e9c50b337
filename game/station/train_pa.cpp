#include "game/station/train_pa.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "game/station/riders.h"

namespace firebell {

void Train_PA::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = bodyOf(other);
    // The zone is there for the passenger: a can or a rock rolling in neither hears the
    // announcement nor should be carried off as the zone's child.
    if (!body.compareTag("Player")) return;
    if (ambient) ambient->setVolume(0.1f);
    engine::playClipAtPoint(runtime(), announcement, body.transform().position());
    body.transform().setParent(&transform());
}

void Train_PA::onTriggerExit(engine::Collider& other) {
    engine::GameObject& body = bodyOf(other);
    if (!body.compareTag("Player")) return;
    if (ambient) ambient->setVolume(1);
    letGo(body, transform());
}

void Train_PA::describe(engine::Describe<Train_PA>& d) {
    d.field("announcement", &Train_PA::announcement);
    d.field("ambient", &Train_PA::ambient);
}
FIREBELL_COMPONENT(Train_PA)

}  // namespace firebell
