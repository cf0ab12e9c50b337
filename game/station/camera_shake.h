#pragma once
// Shakes its object about the local position it had when the shake was switched on.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/describe.h"

namespace firebell {

class CameraShake : public engine::Behaviour {
    FIREBELL_TYPE(CameraShake)
  public:
    /// Largest offset from the rest position, in local units; default 0.7.
    float shakeAmount = 0.7f;

    void onEnable() override;
    void update() override;

  private:
    engine::Vector3 rest_{0, 0, 0};
};

}  // namespace firebell
