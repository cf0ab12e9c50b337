#pragma once
// A laser barrier: the first player body to touch it (root tagged "Player" or "mainp") fails the
// level as a crash; later touches do nothing.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

class securityLaser : public engine::Behaviour {
    FIREBELL_TYPE(securityLaser)
  public:
    /// The barrier has fired (false when created).
    bool once = false;
    /// The level controller, found when the barrier is created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

}  // namespace firebell
