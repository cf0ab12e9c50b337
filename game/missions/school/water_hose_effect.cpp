/*
 * Each frame moves the power part of the way to the goal chosen by the shared game state, then
 * writes it to the listed particle systems.
 */
#include "game/missions/school/water_hose_effect.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "game/state/game_manager.h"

namespace firebell {

namespace {
constexpr float kEmittingAboveMinimum = 1.1f;
}  // namespace

void waterHoseEffect::update() {
    const float goal = GameManager::Instance(runtime()).startWaterThrowing ? maxPower : minPower;
    // Capped at 1 so that a long frame lands on the goal: at speed 5 a 0.3 s frame would give 1.5
    // and overshoot.
    const float step = std::min(1.0f, runtime().time().deltaTime * changeSpeed);
    power_ += (goal - power_) * step;

    if (const auto* input = runtime().service<engine::Input>();
        input && input->getKeyDown("Alpha1") && sprayRenderer)
        sprayRenderer->setEnabled(!sprayRenderer->enabled());

    // With the default minimum of 5 the limit is 5.5, which a closing hose falls below while
    // easing towards 5.
    const bool emitting = power_ > kEmittingAboveMinimum * minPower;
    for (const auto& system : waterSystems) {
        if (!system) continue;
        system->startSpeed = power_;
        system->emissionEnabled = emitting;
    }
}

void waterHoseEffect::describe(engine::Describe<waterHoseEffect>& d) {
    d.field("maxPower", &waterHoseEffect::maxPower);
    d.field("minPower", &waterHoseEffect::minPower);
    d.field("changeSpeed", &waterHoseEffect::changeSpeed);
    d.field("waterSystems", &waterHoseEffect::waterSystems);
    d.field("sprayRenderer", &waterHoseEffect::sprayRenderer);
}
FIREBELL_COMPONENT(waterHoseEffect)

}  // namespace firebell
