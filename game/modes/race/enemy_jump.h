#pragma once
// A jump spot of the race track: a rival (tag "Enemy3") entering it plays its jump and is lifted
// 0.2 above its path over 0.2 s; 0.7 s after it leaves it comes down over 0.2 s, and 1 s after
// landing its jump lock opens again.
//
// The rise and fall follow game time rather than counting 0.01 s waits: a wait that short lasts a
// whole frame, which would stretch each 0.2 s move to a third of a second at 60 frames a second.
// Each sequence holds its own rival, so a rival leaving just after another never opens (or
// keeps shut) the other's lock.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace engine {
class NavigationAgent;
}

namespace firebell {

class enemyJumpHandler;

class enemyJump : public engine::Behaviour {
    FIREBELL_TYPE(enemyJump)
  public:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

  private:
    engine::Routine liftUp(engine::Ref<engine::NavigationAgent> agent);
    engine::Routine setDown(engine::Ref<engine::NavigationAgent> agent,
                            engine::Ref<enemyJumpHandler> handler);
    /// Moves the agent's base offset from `from` to `to` over the jump's move time.
    engine::Routine moveOffset(engine::Ref<engine::NavigationAgent> agent, float from, float to);

    engine::Ref<engine::GameObject> temp;  // the rival that last left the spot
    float heightOffset = 0;
};

}  // namespace firebell
