#pragma once
// What every character of the kits shares: health, the dead flag and the death event. The player
// controller and the AI controller derive from it; game code that only cares about health and
// death can hold a Ref<CharacterController>.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/describe.h"

namespace engine {

class CharacterController : public Behaviour {
    FIREBELL_TYPE(CharacterController)
  public:
    /// Health the character wakes with; editor-set, default 100.
    float maxHealth = 100;
    /// Health now; set to maxHealth on awake and lowered by damage (it may go below 0).
    float currentHealth = 100;
    /// Set once the character has died; it never comes back by itself.
    bool isDead = false;

    /// Called with the character's object when it dies.
    using DeathHandler = std::function<void(GameObject&)>;

    void awake() override;

    /// Lowers currentHealth by `amount` (negative amounts are ignored); nothing once dead.
    /// Death itself is decided by the character's per-frame check, not here.
    virtual void takeDamage(float amount);
    /// Marks the character dead and raises the death event; does nothing when already dead.
    void die();
    /// Handlers run in the order added; capture Refs, not plain pointers, to scene objects.
    void addDeathHandler(DeathHandler handler);

  private:
    std::vector<DeathHandler> deathHandlers_;
};

}  // namespace engine
