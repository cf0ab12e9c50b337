/*
 * Sets up the stage with the media and UI services and their registered types, and publishes the
 * Probe methods as named operations so that events can reach them by name.
 */
#include "tests/engine/media/helpers.h"

#include "engine/media/media.h"
#include "engine/ui/ui.h"

namespace firebell_test {

MediaStage::MediaStage() {
    engine::installMedia(runtime());
    engine::installUi(runtime());
    engine::registerMediaTypes(registry());
    engine::registerUiTypes(registry());
}

void Probe::describe(engine::Describe<Probe>& d) {
    d.op("ping", &Probe::ping);
    d.op("takeBool", &Probe::takeBool);
    d.op("takeInt", &Probe::takeInt);
    d.op("takeFloat", &Probe::takeFloat);
    d.op("takeString", &Probe::takeString);
    d.op("takeObject", &Probe::takeObject);
}
FIREBELL_COMPONENT(Probe)

}  // namespace firebell_test
