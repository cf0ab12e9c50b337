#pragma once
// A fire's trigger volume. The fireman standing in it loses 8 health per second and sees the
// blood overlay blink; water sprayed into it adds up, across breaks, until the fire's target is
// reached: the fire then counts as put out (`targetedAreas`) and its burning effect stops, which
// wins the level when it was the last one.
//
// The fireman is recognised by his collider "FireMan" on the way in and "FireMan Instance" on the
// way out, so both colliders must reach the volume. A fire removed while he stands in it (the
// burnt-out effect removes its object) ends the blinking as if he had walked out.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

class bloodImgTransprency;
class trackGameObjects;

class particlesCollision : public engine::Behaviour {
    FIREBELL_TYPE(particlesCollision)
  public:
    /// Seconds of water needed to put this fire out; set in the scene.
    float targetTimeToStopFire = 0;
    /// Seconds of water received so far.
    float fireTime = 0;
    /// Water is touching the fire now.
    bool waterThrow = false;
    /// The fire has been put out.
    bool oneTimeIncrement = false;
    /// The fireman is standing in the fire.
    bool healthDecreaseStart = false;
    /// The fireman's body that entered.
    engine::Ref<engine::GameObject> temp;
    /// The level controller, found when the fire is created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDestroy() override;

  private:
    void burn(float seconds);
    void takeWater(float seconds);
    void putOutWhenDone();
    void stopBlinking();
    void setBloodImage(bool on);

    engine::Ref<bloodImgTransprency> overlay_;
    engine::RoutineHandle blinking_{};
    FaultLog faults_;
};

}  // namespace firebell
