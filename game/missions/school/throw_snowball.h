#pragma once
// The player's throw: the throw button (`shootP`) starts a cycle of 0.6 s of throwing motion,
// the launch, and 1 s of recovery; a new throw may start once the recovery is over. The launch
// copies the scene's projectile template at the throw point and sends it along the point's
// forward direction at 14 units per second. In the classroom throw (level 11) the eighth launch
// fails the level at once, so the player has seven balls.
#include <vector>

#include "engine/core/component.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;

class throw_snowball : public engine::Behaviour {
    FIREBELL_TYPE(throw_snowball)
  public:
    /// Launch point: its position, rotation and forward direction; set in the scene.
    engine::Ref<engine::GameObject> throwpoint;
    /// Projectile templates; set in the scene.
    std::vector<engine::Ref<engine::GameObject>> projctiles;
    /// Index of the template this scene throws; set in the scene (default 0).
    int projectileNumber = 0;
    /// The last projectile launched.
    engine::Ref<engine::GameObject> Projectile;
    /// A launch is due on the next frame.
    bool shooting = false;
    /// A throw cycle is running; a press does nothing until its recovery ends.
    bool shootStart = false;
    /// Projectiles launched in level 11.
    int projectileCounter = 0;
    /// The level controller, found when created.
    engine::Ref<trackGameObjects> mainScript;

    void awake() override;
    void onDisable() override;
    void update() override;

    /// The throw button: starts a throw cycle unless one is running.
    void shootP();

  private:
    engine::Routine throwCycle();
    void launch();

    FaultLog faults_;
};

}  // namespace firebell
