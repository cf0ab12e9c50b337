#pragma once
// The mount's jump: an upward swipe, the jump control or the Space key lifts it off the ground
// with its sound, at most once every 1.5 s.
#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

class Swipe;

class playerJump : public engine::Behaviour {
    FIREBELL_TYPE(playerJump)
  public:
    /// The swipe detector whose upward swipes jump; none leaves the control and the key.
    engine::Ref<Swipe> swipeControlls;
    /// Upward speed the jump gives the mount's body, units per second; default 6.
    float jumpSpeed = 6;

    void update() override;
    /// The jump action (the jump control, a swipe up, Space).
    void pJump();
    /// The cool-down is over (delayed call).
    void reIniTJump();

  private:
    bool jump = false;
    FaultLog faults_;
};

}  // namespace firebell
