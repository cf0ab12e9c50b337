#include "game/modes/race/moving_script.h"

#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace firebell {

void movingScript::start() {
    restart();
    chngeDir = true;
}

void movingScript::onEnable() {
    if (chngeDir) restart();
}

void movingScript::restart() {
    // Only the object going away stops a cycle; a component switched off and on again must not
    // leave two cycles turning it twice as often.
    stopRoutine(cycle_);
    cycle_ = startRoutine(turnCycle());
}

engine::Routine movingScript::turnCycle() {
    for (;;) {
        co_await engine::seconds(changeDirTime);
        // Yaw is the outermost of the Euler turns, so adding to it turns about the parent's up.
        transform().setLocalRotation(engine::eulerToQuaternion({0, 180, 0}) *
                                     transform().localRotation());
    }
}

void movingScript::describe(engine::Describe<movingScript>& d) {
    d.field("changeDirTime", &movingScript::changeDirTime);
}
FIREBELL_COMPONENT(movingScript)

}  // namespace firebell
