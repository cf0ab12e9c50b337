#pragma once
// A key and the place it is used: the first pickKey object the player touches (with `nextActive`
// false) is the key, which alerts its guard; the next is the place of use, where a camera zooms
// in and the level is won. Each object acts once.
//
// The zoom lowers the key camera's field of view by 0.5 degrees every 0.03 s while it is above
// 27 degrees, so from a field of view F it takes ceil((F - 27) / 0.5) steps (one at 27 or
// below). A level whose key camera is missing logs one line and ends the zoom at once. The
// character hidden for the zoom is the one that touched the place, whichever is played; the
// clock stays stopped (an exit door does not restart it) until the win.
#include "engine/core/component.h"
#include "engine/media/camera.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"
#include "game/missions/school/mission_clock.h"

namespace firebell {

class scriptVariables;
class trackGameObjects;

class pickKey : public engine::Behaviour, public ClockHolder {
    FIREBELL_TYPE(pickKey)
  public:
    /// The guard whose environCheck is switched on when the key is taken; set in the scene.
    engine::Ref<engine::GameObject> activeGuard;
    /// This object has been used (false when created).
    bool once = false;
    /// The scene registry, found when created.
    engine::Ref<scriptVariables> myVars;
    /// The level controller, found when created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    bool holdsClock() const override { return zooming_; }

    /// Delayed call 2 s after the key is taken.
    void hideFindTxt();

  private:
    void takeKey();
    void useKey(engine::GameObject& player);
    engine::Routine zoom();

    engine::Ref<engine::Camera> keyCamera_;
    bool zooming_ = false;
    FaultLog faults_;
};

}  // namespace firebell
