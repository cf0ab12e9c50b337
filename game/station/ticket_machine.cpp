#include "game/station/ticket_machine.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "game/station/prop_prompt.h"
#include "game/station/riders.h"

namespace firebell {

void TicketMachine::onTriggerStay(engine::Collider& other) {
    if (bodyOf(other).compareTag("Player")) inZone = true;
}

void TicketMachine::onTriggerExit(engine::Collider&) {
    inZone = false;
}

// The key is read in the frame, not in the contact hooks: a frame may run no physics step or
// two, and a press must be taken exactly once.
void TicketMachine::update() {
    if (inZone && usePressed(runtime()))
        engine::playClipAtPoint(runtime(), ticketing, transform().position());
}

void TicketMachine::onGUI(engine::Gui& gui) {
    if (inZone) drawPropPrompt(gui, runtime(), font, "Press E to interact");
}

void TicketMachine::describe(engine::Describe<TicketMachine>& d) {
    d.field("ticketing", &TicketMachine::ticketing);
    d.field("font", &TicketMachine::font);
    d.field("inZone", &TicketMachine::inZone);
}
FIREBELL_COMPONENT(TicketMachine)

}  // namespace firebell
