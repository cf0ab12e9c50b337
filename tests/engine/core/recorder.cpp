/*
 * Exposes label, buddy and ping by name; journal and the two counters stay undescribed.
 */
#include "recorder.h"

namespace firebell_test {

void Recorder::describe(engine::Describe<Recorder>& d) {
    d.field("label", &Recorder::label);
    d.field("buddy", &Recorder::buddy);
    d.op("ping", &Recorder::ping);
}
FIREBELL_COMPONENT(Recorder)

}  // namespace firebell_test
