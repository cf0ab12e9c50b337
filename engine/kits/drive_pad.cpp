/*
 * Turns a finger on the pad or a held key into pedal and vehicle input. Each update works out
 * whether the pad is on and calls apply() only when that changes. Throttle roles go to the
 * ThrottleButton found on the pad or its parent; brake and steering go to the vehicles whose
 * throttle is that same button, so the pedal also serves as the link to the vehicle.
 */
#include "engine/kits/drive_pad.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {
bool inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
}  // namespace

void DrivePad::describe(Describe<DrivePad>& d) {
    d.field("role", &DrivePad::role);
    d.field("key", &DrivePad::key);
    d.field("held", &DrivePad::held);
}
FIREBELL_COMPONENT(DrivePad)

ThrottleButton* DrivePad::controlSet() const {
    // A button on the pad's own object wins over one on the parent; no higher ancestor is
    // searched.
    if (auto* own = gameObject().getComponent<ThrottleButton>()) return own;
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponent<ThrottleButton>() : nullptr;
}

bool DrivePad::fingerOn() const {
    const Input* in = input_.get(runtime());
    if (!in || in->touchCount() == 0) return false;
    // The box the window draws, so a finger holds what the player sees.
    for (const UiElement& e : layoutUi(runtime(), screenSize(runtime().device()))) {
        // Elements are matched by game object, and only the first match is tested: a miss there
        // ends the search.
        if (e.element == nullptr || &e.element->gameObject() != &gameObject()) continue;
        // Ended and cancelled touches are still listed in their last frame, so they are skipped to
        // let the pad go in that frame.
        for (const Touch& t : in->touches())
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled &&
                inside(e.visible, t.position))
                return true;
        return false;
    }
    return false;
}

void DrivePad::update() {
    const Input* in = input_.get(runtime());
    const bool on = fingerOn() || (!key.empty() && in && in->getKey(key));
    // Acting on changes only means press() and release() are called once per hold, and an idle pad
    // does not overwrite steering or brake set elsewhere.
    if (on != held) apply(on);
    held = on;
}

void DrivePad::apply(bool on) {
    ThrottleButton* pedal = controlSet();
    // Without a pedal there is no way to tell which vehicle is meant, so brake and steering pads
    // do nothing either, though held still follows the input.
    if (!pedal) return;
    if (role == "throttle" || role == "hold") {
        if (on)
            pedal->press();
        else
            pedal->release();
        return;
    }
    for (VehicleController* v : runtime().findObjectsOfType<VehicleController>()) {
        if (v->throttle.get() != pedal) continue;
        if (role == "brake") v->brake = on;
        if (role == "left" || role == "right")
            v->steering = on ? (role == "left" ? -1.0f : 1.0f) : 0;
    }
}

}  // namespace engine
