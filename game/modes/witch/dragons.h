#pragma once
// A dragon's own rules: fire breathing in bursts, the flinch at a weapon, the health bar over it,
// and the dead body that vanishes after a while.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/level/level_support.h"

namespace firebell {

/// On a dragon's fire emitter, whose children are the flames: from creation the flames burn 4 to 6
/// whole seconds, go out for 2 to 4, and so on for as long as the dragon exists; the shared
/// "dragonFireSound" follows them.
class dragonFire : public engine::Behaviour {
    FIREBELL_TYPE(dragonFire)
  public:
    void awake() override;

  private:
    engine::Routine breathe();
    void showFlames(bool on);

    FaultLog faults_;
};

/// A flame's trigger volume: a player whose body stands in it loses `damagePerSecond` health.
class dragonFlame : public engine::Behaviour {
    FIREBELL_TYPE(dragonFlame)
  public:
    /// Health a second in the flames takes; default 10.
    float damagePerSecond = 10;

    void onTriggerStay(engine::Collider& other) override;
};

/// On a dragon: a collider tagged "weapon" makes its model (child 0) play "getHit".
class dragonHit : public engine::Behaviour {
    FIREBELL_TYPE(dragonHit)
  public:
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    FaultLog faults_;
};

/// On a dead dragon's body: it is removed `hideTime` seconds after it is shown.
class hideDeadDragons : public engine::Behaviour {
    FIREBELL_TYPE(hideDeadDragons)
  public:
    /// Seconds a dead body stays visible; set in the scene.
    float hideTime = 0;

    void start() override;
    void onEnable() override;

  private:
    engine::Routine hideLater();
};

/// A dragon's health bar: its width follows the health of the character it sits on, from its
/// scene width at full health to nothing.
class dragonBar : public engine::Behaviour {
    FIREBELL_TYPE(dragonBar)
  public:
    void awake() override;
    void update() override;

  private:
    float fullWidth_ = 1;
};

}  // namespace firebell
