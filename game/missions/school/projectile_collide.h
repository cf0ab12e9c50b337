#pragma once
// A projectile that vanishes at its first impact once it has left the player: while it is still
// held (its hierarchy's root is the player, tagged "Player") a touch leaves it alone.
#include "engine/core/component.h"
#include "engine/physics/collision.h"

namespace firebell {

class projectileCollide : public engine::Behaviour {
    FIREBELL_TYPE(projectileCollide)
  public:
    void onCollisionEnter(const engine::Collision& other) override;
};

}  // namespace firebell
