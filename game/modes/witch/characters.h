#pragma once
// Which character is played, and what landing does to the characters' attached child objects.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/level/level_support.h"

namespace firebell {

/// A trigger volume where the level starts: every physics step a body stays in it, a body named
/// "Arissa", "UseTHis" or "WitchFull" sets `playerNumber` to 0, 1 or 2 (the last one wins).
class checkPlayer : public engine::Behaviour {
    FIREBELL_TYPE(checkPlayer)
  public:
    void onTriggerStay(engine::Collider& other) override;
};

/// On a player character: when "Arissa" touches the ground her child 2 goes to (0, -5, 0); when
/// "WitchFull" touches the ground or a wall her child 4 goes to (0, -6, 0). Never in level 4.
class checkGround : public engine::Behaviour {
    FIREBELL_TYPE(checkGround)
  public:
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    void moveChild(size_t index, const engine::Vector3& localPosition);

    FaultLog faults_;
};

}  // namespace firebell
