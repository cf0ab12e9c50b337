#pragma once
// The witch's magic ball: it lives at most 3 s and vanishes on what it touches, except bodies on
// physics layer 31, which it flies through; `magicDamage` is the harm it does an enemy.
#include "engine/core/component.h"
#include "engine/physics/collision.h"

namespace firebell {

/// Physics layer whose bodies do not stop a magic ball.
inline constexpr int kPassThroughLayer = 31;

class destroyMagicBall : public engine::Behaviour {
    FIREBELL_TYPE(destroyMagicBall)
  public:
    void awake() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// Delayed call 3 s after the ball is created: removes it if it is still there.
    void destObject();
};

/// Takes `damage` health from the character of an "Enemy" the ball touches.
class magicDamage : public engine::Behaviour {
    FIREBELL_TYPE(magicDamage)
  public:
    /// Health one ball takes; default 25.
    float damage = 25;

    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace firebell
