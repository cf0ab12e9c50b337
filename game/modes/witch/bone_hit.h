#pragma once
// The witch's magic attack. Her attack button (`on_click`) shows the energy effect and asks for a
// ball; the next frame launches a copy of the ball template 0.4 units in front of her, along her
// forward direction at 20 units per second, and the energy goes 0.7 s later. Each press keeps the
// button up for 4 s, then takes it away to recharge for `rechargeTime` seconds.
#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

class boneHit : public engine::Behaviour {
    FIREBELL_TYPE(boneHit)
  public:
    /// Magic ball template; set in the scene.
    engine::Ref<engine::GameObject> magicBall;
    /// The template launched; `magicBall` once created.
    engine::Ref<engine::GameObject> Prefab;
    /// The last ball launched.
    engine::Ref<engine::GameObject> projectile;
    /// The witch's attack button; set in the scene.
    engine::Ref<engine::GameObject> Button;
    /// Magic energy effect on the witch; set in the scene.
    engine::Ref<engine::GameObject> energy;
    /// A launch is due on the next frame; raised by the attack button.
    bool shootFireBall = false;
    /// Seconds the button stays away after each press's 4 s before it is back (default 1).
    float rechargeTime = 1;

    void awake() override;
    void update() override;

    /// The attack button: only the witch (`playerNumber` 2) attacks.
    void on_click();

  private:
    engine::Routine buttonCycle();
    engine::Routine energyFade();
    void launch();

    FaultLog faults_;
};

}  // namespace firebell
