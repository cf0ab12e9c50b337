#include "game/station/vending_machine.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio.h"
#include "engine/physics/collider.h"
#include "game/station/prop_prompt.h"
#include "game/station/riders.h"

namespace firebell {

namespace {
// Where a new can stands in the machine's tray, in the machine's frame.
const engine::Vector3 kTray{0.2f, 0.55f, 0.3f};
}  // namespace

void VendingMachine::start() {
    if (!sodaPrefab || !vendingMachine || !font)
        log("Soda machine instance has variables not assigned in the inspector. This soda "
            "machine will not work..");
}

void VendingMachine::onTriggerStay(engine::Collider& other) {
    if (bodyOf(other).compareTag("Player")) inZone = true;
}

void VendingMachine::onTriggerExit(engine::Collider& other) {
    if (bodyOf(other).compareTag("Player")) inZone = false;
}

// Read in the frame rather than the contact hooks, so that each press makes exactly one can.
void VendingMachine::update() {
    if (!inZone || !usePressed(runtime())) return;
    engine::playClipAtPoint(runtime(), vendingMachine, transform().position());
    // Without a can to copy the machine only hums; the start already said why.
    if (!sodaPrefab) return;
    engine::GameObject& can = runtime().instantiate(*sodaPrefab, &transform());
    can.transform().setLocalPosition(kTray);
}

void VendingMachine::onGUI(engine::Gui& gui) {
    if (inZone) drawPropPrompt(gui, runtime(), font, "Press E for a pop");
}

void VendingMachine::describe(engine::Describe<VendingMachine>& d) {
    d.field("sodaPrefab", &VendingMachine::sodaPrefab);
    d.field("vendingMachine", &VendingMachine::vendingMachine);
    d.field("font", &VendingMachine::font);
    d.field("inZone", &VendingMachine::inZone);
}
FIREBELL_COMPONENT(VendingMachine)

}  // namespace firebell
