#pragma once
// A turnstile's arm, turning on its hinge: it folds away while the gate has switched its bar's
// collider off, and swings back across the way once the collider is on again. The gate itself
// only switches colliders; this is what the passenger sees of it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace firebell {

class TurnstileArm : public engine::Behaviour {
    FIREBELL_TYPE(TurnstileArm)
  public:
    /// Local yaw of the folded arm, in degrees from its closed pose (default 90).
    float openAngle = 90;
    /// How fast the arm turns, in degrees a second (default 360).
    float speed = 360;

    void start() override;
    void update() override;

  private:
    engine::Quaternion closed_{1, 0, 0, 0};
    engine::Ref<engine::BoxCollider> bar_;
};

}  // namespace firebell
