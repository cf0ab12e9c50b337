/*
 * Moves vehicle parts at each physics step from one clamped command, made of two held buttons and
 * a value set by game code. A hinged part hands the command to its joint's motor as a target
 * speed, while a sliding part adds it up into an offset and moves itself there. The hook part only
 * measures, and the pad set hides buttons that no enabled part refers to.
 */
#include "engine/kits/vehicle_arm.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace engine {

float ArmPart::command() const {
    if (vehicle && !vehicle->driven()) return 0;
    float asked = input;
    if (raiseButton && raiseButton->pressed) asked += 1;
    if (lowerButton && lowerButton->pressed) asked -= 1;
    // Both buttons held cancel out, and a raise button together with an `input` of 1 gives 2,
    // which is cut to 1.
    return std::clamp(asked, -1.0f, 1.0f);
}

void ArmPart::describe(Describe<ArmPart>& d) {
    d.field("raiseButton", &ArmPart::raiseButton);
    d.field("lowerButton", &ArmPart::lowerButton);
    d.field("vehicle", &ArmPart::vehicle);
    d.field("input", &ArmPart::input);
}
FIREBELL_COMPONENT(ArmPart)

void VehicleArm::describe(Describe<VehicleArm>& d) {
    d.inherit<ArmPart>();
    d.field("joint", &VehicleArm::joint);
    d.field("speed", &VehicleArm::speed);
    d.field("strength", &VehicleArm::strength);
    d.field("angle", &VehicleArm::angle);
}
FIREBELL_COMPONENT(VehicleArm)

void VehicleArm::fixedUpdate() {
    if (!joint) return;
    angle = joint->angle();
    // The motor also holds the part still when nothing is pressed, so a raised arm stays up.
    joint->useMotor = true;
    joint->motorMaxForce = strength;
    joint->motorTargetVelocity = command() * speed;
}

void ForkLift::describe(Describe<ForkLift>& d) {
    d.inherit<ArmPart>();
    d.field("axis", &ForkLift::axis);
    d.field("speed", &ForkLift::speed);
    d.field("lowest", &ForkLift::lowest);
    d.field("highest", &ForkLift::highest);
    d.field("height", &ForkLift::height);
}
FIREBELL_COMPONENT(ForkLift)

void ForkLift::start() {
    // Takes the preset height back out, so a part placed at local y 2 with height 0.5 gets its
    // base at 1.5 and does not jump on the first move. The axis may have any length except zero,
    // as it is normalised.
    base_ = transform().localPosition() - glm::normalize(axis) * height;
}

void ForkLift::fixedUpdate() {
    const float dt = runtime().time().fixedDeltaTime;
    // std::clamp needs its lower bound not above the upper one; the inner max ensures that, and a
    // `highest` below `lowest` pins the part at `lowest`. At speed 1 and a step of 0.02 s, a full
    // press adds 0.02 units.
    const float next =
        std::clamp(height + command() * speed * dt, lowest, std::max(lowest, highest));
    if (next == height) return;
    height = next;
    Transform& t = transform();
    const Vector3 local = base_ + glm::normalize(axis) * height;
    const Transform* parent = t.parent();
    // The body is moved in world space but the transform in its parent's, so both forms of the
    // target are kept.
    const Vector3 world = parent ? parent->transformPoint(local) : local;
    // A kinematic fork moved by its body pushes the load up with it; a plain one just goes.
    auto* body = gameObject().getComponent<Rigidbody>();
    if (body && body->enabled() && body->isKinematic())
        body->movePosition(world);
    else
        t.setLocalPosition(local);
}

void CraneHook::describe(Describe<CraneHook>& d) {
    d.field("ropeTop", &CraneHook::ropeTop);
    d.field("height", &CraneHook::height);
    d.field("drop", &CraneHook::drop);
}
FIREBELL_COMPONENT(CraneHook)

void CraneHook::fixedUpdate() {
    height = transform().position().y;
    // Positive while the hook is below the tie point: a top at 10 and a hook at 6 give 4.
    drop = ropeTop ? ropeTop->transform().position().y - height : 0.0f;
}

void ArmPadSet::describe(Describe<ArmPadSet>&) {}
FIREBELL_COMPONENT(ArmPadSet)

void ArmPadSet::onEnable() {
    showUsedPads();
}

void ArmPadSet::update() {
    showUsedPads();
}

void ArmPadSet::showUsedPads() {
    const std::vector<ArmPart*> parts = runtime().findObjectsOfType<ArmPart>();
    for (const auto& child : gameObject().children()) {
        const ThrottleButton* pad = child->getComponent<ThrottleButton>();
        if (!pad) continue;
        const bool used = std::any_of(parts.begin(), parts.end(), [pad](const ArmPart* part) {
            return part->enabled() &&
                   (part->raiseButton.get() == pad || part->lowerButton.get() == pad);
        });
        // This runs every frame, so setActive is called only when the state really changes.
        if (child->activeSelf() != used) child->setActive(used);
    }
}

}  // namespace engine
