#include "engine/kits/vehicle_controller.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace engine {

void ThrottleButton::describe(Describe<ThrottleButton>& d) {
    d.field("pressed", &ThrottleButton::pressed);
    d.op("press", &ThrottleButton::press);
    d.op("release", &ThrottleButton::release);
}
FIREBELL_COMPONENT(ThrottleButton)

void VehicleController::describe(Describe<VehicleController>& d) {
    d.field("maxSpeed", &VehicleController::maxSpeed);
    d.field("acceleration", &VehicleController::acceleration);
    d.field("deceleration", &VehicleController::deceleration);
    d.field("brakeDeceleration", &VehicleController::brakeDeceleration);
    d.field("steerSpeed", &VehicleController::steerSpeed);
    d.field("throttle", &VehicleController::throttle);
    d.field("brake", &VehicleController::brake);
    d.field("steering", &VehicleController::steering);
    d.field("controlEnabled", &VehicleController::controlEnabled);
    d.field("currentSpeed", &VehicleController::currentSpeed);
    d.op("enableControl", &VehicleController::enableControl);
    d.op("disableControl", &VehicleController::disableControl);
    d.op("stopNow", &VehicleController::stopNow);
}
FIREBELL_COMPONENT(VehicleController)

void VehicleController::readKeys() {
    const Input* in = runtime().service<Input>();
    if (!in) return;
    // Only what the keys change is taken, so the on-screen controls and game code keep theirs.
    auto held = [in](const char* a, const char* b) { return in->getKey(a) || in->getKey(b); };
    auto down = [in](const char* a, const char* b) {
        return in->getKeyDown(a) || in->getKeyDown(b);
    };
    auto up = [in](const char* a, const char* b) { return in->getKeyUp(a) || in->getKeyUp(b); };
    if (ThrottleButton* pedal = throttle.get()) {
        if (down("W", "UpArrow")) pedal->press();
        if (up("W", "UpArrow") && !held("W", "UpArrow")) pedal->release();
    }
    if (down("S", "DownArrow")) brake = true;
    if (up("S", "DownArrow") && !held("S", "DownArrow")) brake = false;
    const bool right = held("D", "RightArrow"), left = held("A", "LeftArrow");
    if (right || left)
        steering = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    else if (up("D", "RightArrow") || up("A", "LeftArrow"))
        steering = 0;
}

void VehicleController::update() {
    readKeys();
    const float dt = runtime().time().deltaTime;
    if (controlEnabled && brake)
        currentSpeed -= brakeDeceleration * dt;
    else if (controlEnabled && throttlePressed())
        currentSpeed += acceleration * dt;
    else
        currentSpeed -= deceleration * dt;
    currentSpeed = std::clamp(currentSpeed, 0.0f, std::max(0.0f, maxSpeed));
    if (currentSpeed <= 0) return;

    Transform& t = transform();
    // Steering turns the vehicle in proportion to how fast it goes, so it cannot spin in place.
    const float turn = controlEnabled ? std::clamp(steering, -1.0f, 1.0f) : 0.0f;
    if (turn != 0 && maxSpeed > 0)
        t.rotate(Vector3(0, turn * steerSpeed * dt * (currentSpeed / maxSpeed), 0), Space::World);
    t.setPosition(t.position() + t.forward() * currentSpeed * dt);
}

}  // namespace engine
