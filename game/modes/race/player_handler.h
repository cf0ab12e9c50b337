#pragma once
// The runner's mount (a pony on the vehicle controller): the game holds its throttle, walls and
// obstacles make it stumble (some cost health, walls put it back at the last checkpoint), and a
// mount standing stuck is turned 30 degrees and pushed off again.
//
// Rules beyond the plain sequence, each for a fault a player would otherwise meet:
// - Health is full again at every level start: it lives in the shared state, so one bad run
//   would otherwise fail each later level at its first costly hit.
// - The mount starts running when play begins, not during the briefing.
// - Its speed is measured from how far it really moved, so a mount held by a wall reads as
//   standing whatever its controller wants; and the stuck turn waits until it has moved once,
//   so no run starts off its heading.
// - The respawn point is a world point, and before any checkpoint it is where the level began.
// - Nothing presses the throttle again once the level is won or lost.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;
class scriptVariables;

class playerhandler : public engine::Behaviour {
    FIREBELL_TYPE(playerhandler)
  public:
    void awake() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

    /// Throttle on.
    void controlForwardSpeed();
    /// Back at the last checkpoint, 1.5 above it, upright (delayed call).
    void respawnPlayer();
    /// The stumble is over (delayed call).
    void deathAnim();
    /// The mount's speed in units per second, as it really moves over the ground.
    float speed() const { return speed_; }

  private:
    enum class Contact { Collision, Trigger };
    void stumble(engine::GameObject& other, Contact contact);
    void healthHit();
    engine::Routine stuckCheck();
    engine::Routine inputPause();
    void measureSpeed();
    void showHealth();
    trackGameObjects* track();

    engine::Ref<trackGameObjects> mainScript;
    engine::Ref<scriptVariables> vars_;  // the registry whose health bar shows the pony
    int slowUpdate = 0;
    bool poniStoped = false;
    bool enterInCollision = false;
    bool moved_ = false;  // has run at speed since the level began
    float speed_ = 0;
    engine::Vector3 lastPosition_{0, 0, 0};
    FaultLog faults_;
};

}  // namespace firebell
