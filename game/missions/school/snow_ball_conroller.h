#pragma once
// A projectile that bursts where it lands: at its first impact it stops, hides its mesh, shows
// its burst effect, and is removed 1 s later.
#include "engine/core/component.h"
#include "engine/physics/collision.h"

namespace firebell {

class SnowBallConroller : public engine::Behaviour {
    FIREBELL_TYPE(SnowBallConroller)
  public:
    /// The burst effect, a child of the projectile shown at impact; set in the scene.
    engine::Ref<engine::GameObject> snowparticals;

    void onCollisionEnter(const engine::Collision& other) override;

  private:
    engine::Routine burst();
    bool burst_ = false;
};

}  // namespace firebell
