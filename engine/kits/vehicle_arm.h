#pragma once
// The working parts of the site vehicles, driven by the arm buttons of the second control set:
// a crane's slewing arm and an excavator's arm and bucket turn on hinges (VehicleArm), a
// lifter's fork slides up its mast (ForkLift), and a crane's hook hangs on its rope (CraneHook).
// A part whose vehicle is swapped out (its body kinematic) or has its control off holds still.
//
//     { "type": "VehicleArm", "joint": "Boom", "vehicle": "Excavator1",
//       "raiseButton": "btn1", "lowerButton": "btn2", "speed": 30 }
#include "engine/core/object.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/reflect/describe.h"

namespace engine {

class HingeJoint;

/// What the player asks of one part: the two held buttons and a value game code may set.
class ArmPart : public Behaviour {
    FIREBELL_TYPE(ArmPart)
  public:
    /// Held to move the part the positive way (up, left about the hinge's axis).
    Ref<ThrottleButton> raiseButton;
    /// Held to move it the other way.
    Ref<ThrottleButton> lowerButton;
    /// The vehicle this part belongs to; without one the part always obeys.
    Ref<VehicleController> vehicle;
    /// -1..1 added to the buttons, for keys and game code; default 0.
    float input = 0;

    /// -1..1: what the buttons and `input` ask, or 0 while the vehicle is not driven.
    float command() const;

    /// Each part moves itself at every physics step.
    void fixedUpdate() override = 0;

  protected:
    ArmPart() = default;
};

/// A part on a HingeJoint (with limits, which stop it): its motor turns it while asked.
class VehicleArm : public ArmPart {
    FIREBELL_TYPE(VehicleArm)
  public:
    /// The hinge it turns; its limits bound the part.
    Ref<HingeJoint> joint;
    /// Degrees per second at a full press; default 30.
    float speed = 30;
    /// Newton metres the motor may spend, also to hold the part where it stopped; default 1000
    /// (far more makes the solver overshoot and throw light parts about).
    float strength = 1000;
    /// The hinge's angle in degrees after the last physics step.
    float angle = 0;

    void fixedUpdate() override;
};

/// A fork (or any part) on a kinematic Rigidbody sliding along its parent's local `axis`
/// between `lowest` and `highest` units from where it started; it pushes what rests on it.
class ForkLift : public ArmPart {
    FIREBELL_TYPE(ForkLift)
  public:
    /// Its direction of travel in its parent's local space; default 0, 1, 0 (up the mast).
    Vector3 axis{0, 1, 0};
    /// Units per second at a full press; default 1.
    float speed = 1;
    /// Lowest offset from its start, in units; default 0.
    float lowest = 0;
    /// Highest offset from its start, in units; default 2.
    float highest = 2;
    /// Its offset from its start, in units, lowest..highest.
    float height = 0;

    void start() override;
    void fixedUpdate() override;

  private:
    Vector3 base_{0, 0, 0};  // local position at offset 0
};

/// On the parent of a set of arm pads: shows only the pads some active part reads (as its raise
/// or lower button), so a vehicle without a slewing arm shows no slew pads that do nothing.
/// Pads without a ThrottleButton are left as they are.
class ArmPadSet : public Behaviour {
    FIREBELL_TYPE(ArmPadSet)
  public:
    /// Sorted when the pads come on screen, so they never show a frame too many.
    void onEnable() override;
    /// And again each frame, as a swap may hand the pads to another vehicle.
    void update() override;

  private:
    void showUsedPads();
};

/// Reports how a hook hangs on its rope (a SpringJoint from the hook to the arm, which lets it
/// sag and swing under gravity): its height and how far it hangs below the rope's top.
class CraneHook : public Behaviour {
    FIREBELL_TYPE(CraneHook)
  public:
    /// Where the rope is tied, usually the arm's tip; without one `drop` stays 0.
    Ref<GameObject> ropeTop;
    /// World height of the hook, in units, after the last physics step.
    float height = 0;
    /// Units the hook hangs below `ropeTop`.
    float drop = 0;

    void fixedUpdate() override;
};

}  // namespace engine
