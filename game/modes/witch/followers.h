#pragma once
// The enemies of the witch's levels: dragons that walk until the player is within 20 units and
// then face "dragonLookAt" and attack, close-range enemies that walk while the player is 2 units
// or more away and attack when closer, and the chain through which each fallen enemy brings the
// next one into play. Movement is the walking state's root motion; these only pick the states.
#include <optional>

#include "engine/core/component.h"
#include "engine/physics/collision.h"
#include "game/level/level_support.h"

namespace engine {
class Animator;
}

namespace firebell {

/// The link to the next enemy of a chain.
class spawnNextEnemy : public engine::Behaviour {
    FIREBELL_TYPE(spawnNextEnemy)
  public:
    /// The next enemy (inactive until spawned); set in the scene, none for the last.
    engine::Ref<engine::GameObject> nextEnemy;

    /// Activates `nextEnemy`, logging "Enemy Spawned" when it was not yet in play.
    void genEnemy();
};

/// A dragon: its model (child 0) carries the animator with "walk" and "attack"; the model's root
/// motion is carried over to the dragon itself, so its body and health bar walk with it.
class followPlayer : public engine::Behaviour {
    FIREBELL_TYPE(followPlayer)
  public:
    /// Units within which the player counts as near, the bound included.
    static constexpr float kNearDistance = 20;

    void awake() override;
    void update() override;

  private:
    engine::Animator* model();
    void carryRootMotion();

    engine::Vector3 modelRest_{0, 0, 0};
    engine::Ref<engine::GameObject> player_;
    FaultLog faults_;
};

/// A close-range enemy, with its animator ("walk", "attack", "getHit") on the same object.
class followPlayer2 : public engine::Behaviour {
    FIREBELL_TYPE(followPlayer2)
  public:
    /// Units from which the enemy walks rather than attacks, the bound included.
    static constexpr float kReachDistance = 2;

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    void walk();

    engine::Ref<engine::GameObject> player_;
    FaultLog faults_;
};

/// On a close-range enemy: while it walks it turns to the object tagged "Player"; while its
/// animator's "attack" is up it strikes, taking `damagePerSecond` health a second from that
/// object's character.
class enemyStrike : public engine::Behaviour {
    FIREBELL_TYPE(enemyStrike)
  public:
    /// Health a second of strikes takes; default 10.
    float damagePerSecond = 10;

    void update() override;

  private:
    engine::Ref<engine::GameObject> player_;
    FaultLog faults_;
};

/// On an enemy with a character controller: when it dies its dead body (if any) is shown where it
/// fell, the enemy leaves play, the next of its chain comes, and the fall that brings the level's
/// felled count to the level table's `felledToWin` wins the level.
class enemyFall : public engine::Behaviour {
    FIREBELL_TYPE(enemyFall)
  public:
    /// The body shown where the enemy fell; set in the scene (none for no body).
    engine::Ref<engine::GameObject> deadBody;

    void awake() override;

  private:
    void fall();

    FaultLog faults_;
};

/// An active object tagged "Player" (the first the scene's search finds), or null; `kept` holds
/// it between calls and the scene is searched again only once it is gone, inactive or retagged.
engine::GameObject* taggedPlayer(engine::Runtime& runtime, engine::Ref<engine::GameObject>& kept);
/// Distance in units from `who` to the object tagged "Player" (see taggedPlayer), or none
/// without one.
std::optional<float> distanceToPlayer(const engine::Behaviour& who,
                                      engine::Ref<engine::GameObject>& kept, FaultLog& faults);

}  // namespace firebell
