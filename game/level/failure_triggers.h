#pragma once
// Hazards that lose the level when the player reaches them: each sets `crashed` on the level
// controller of "Track" and calls its GameOver, which brings the crash panel.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/level/level_support.h"

namespace firebell {

/// The terrain beyond the fire area: the fireman ("FireMan Instance", tagged "Player") entering
/// it loses the level, once.
class terrainGameOver : public engine::Behaviour {
    FIREBELL_TYPE(terrainGameOver)
  public:
    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

/// Water: any body entering loses the level. Entered while paused, the loss comes 1.3 s of game
/// time later (`harrja`), so it lands once play resumes.
class waterGameOver : public engine::Behaviour {
    FIREBELL_TYPE(waterGameOver)
  public:
    void onTriggerEnter(engine::Collider& other) override;
    /// The delayed loss.
    void harrja();

  private:
    FaultLog faults_;
};

/// A rock's resting place: a body tagged "rock" leaving it after play began loses the level.
class GameOver : public engine::Behaviour {
    FIREBELL_TYPE(GameOver)
  public:
    void onTriggerExit(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

}  // namespace firebell
