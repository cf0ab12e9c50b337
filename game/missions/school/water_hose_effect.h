#pragma once
// The water hose on the fireman's spray object: its power eases towards full while the hose is
// open (`startWaterThrowing`, which the level controller's throwWater sets and stopWater clears)
// and back to the minimum otherwise. The listed particle systems take the power as their start
// speed and emit only above 1.1 times the minimum, so a closed hose dribbles to a stop. Key 1
// switches the spray's renderer on and off.
#include <vector>

#include "engine/core/component.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"

namespace firebell {

class waterHoseEffect : public engine::Behaviour {
    FIREBELL_TYPE(waterHoseEffect)
  public:
    /// Start speed of the water at full power, units per second; default 20.
    float maxPower = 20;
    /// Start speed of a closed hose; default 5.
    float minPower = 5;
    /// How fast the power follows the hose, per second; default 5.
    float changeSpeed = 5;
    /// The water particle systems the power drives.
    std::vector<engine::Ref<engine::ParticleSystem>> waterSystems;
    /// The spray's renderer, switched by key 1.
    engine::Ref<engine::Renderer> sprayRenderer;

    void update() override;

    /// The power now (start speed of the water).
    float power() const { return power_; }

  private:
    float power_ = 0;
};

}  // namespace firebell
