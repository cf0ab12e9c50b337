#pragma once
// The lap race: checkpoints in order make a lap, rivals finishing first push the player down a
// place, and finishing the race places the player (1 to 3 wins with an award and a saved place,
// 4th or worse fails the level).
//
// Rules beyond the plain sequence, each for a fault a player would otherwise meet:
// - The race length is the level's own `totalLaps` (set per level in the scene), copied into
//   the shared `totalGameLaps` when the race starts; left at 0 there, every race would end at the
//   first lap with the player always first.
// - The rivals' movers start switched off and are sent off when play begins, so no rival
//   runs during the briefing.
// - Every rival that finishes halts 1.5 s after its own crossing, however close behind another:
//   one slot would leave the earlier of two close finishers running for good.
#include <deque>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/level/level_support.h"

namespace firebell {

class trackGameObjects;
class collisionDetector;

/// The race of one level, in that level's root; one per race level.
class Scene4_GamePlay : public engine::Behaviour {
    FIREBELL_TYPE(Scene4_GamePlay)
  public:
    /// The lap the player is on; the race is complete when it exceeds the race length.
    int lap = 1;
    /// Laps of this level's race (at least 1); default 2.
    int totalLaps = 2;
    /// Checkpoint progress of the lap: 0 after the reset line, 1 after the middle, 2 after the
    /// last.
    int wrongWayCounter = 0;
    /// Between the last checkpoint and the lap being counted.
    bool once = false;
    /// The player's place: 1 plus the rivals that have completed the race.
    int scoreRank = 1;
    /// The rival (its mover's object) that finished most recently.
    engine::Ref<engine::GameObject> temp;
    /// Found when the race starts.
    engine::Ref<trackGameObjects> mainScript;
    /// Found when the race starts.
    engine::Ref<collisionDetector> levelCompletScript;
    /// Optional HUD text showing the lap and the place ("Lap 1/2  Place 1").
    engine::Ref<engine::TextMesh> raceText;

    void start() override;
    void update() override;

    // Checkpoint steps, called by the lines of the track.
    void resetWay();
    void midWay();
    void postWay();
    void increaseLap();
    /// A rival's collider object crossed the finish line.
    void countEnemyLap(engine::GameObject& rival);
    /// Halts the rival whose halt is due (delayed call).
    void stopEnemyRace();
    /// After each counted lap: ends the race once it is complete.
    void passLevel();
    void levelPassed();
    /// Shows the award of `place` (1 to 3) on "LevelComplete".
    void calculateStars(int place);

  private:
    int raceLength() const;
    void showRaceText();

    bool started_ = false;                                 // the rivals have been sent off
    std::deque<engine::Ref<engine::GameObject>> halting_;  // finished rivals, in finishing order
    FaultLog faults_;
};

/// A line across the track: the finish line or one of the three checkpoints.
class G8_FinishLine : public engine::Behaviour {
    FIREBELL_TYPE(G8_FinishLine)
  public:
    /// Values of `colType`.
    enum finishType { finishLine = 0, reseter = 1, midline = 2, postFinish = 3 };

    /// The race this line belongs to.
    engine::Ref<Scene4_GamePlay> obj;
    /// Which line this is (finishType); default the finish line.
    int colType = finishLine;

    void onTriggerEnter(engine::Collider& other) override;

  private:
    FaultLog faults_;
};

/// On each rival's collider object: its finish-line crossings and its jump lock.
class enemyJumpHandler : public engine::Behaviour {
    FIREBELL_TYPE(enemyJumpHandler)
  public:
    /// Finish-line crossings of this rival.
    int enemyLapCounter = 0;
    /// A jump is running (from entering a jump spot to 1 s after landing).
    bool EnemyJumpControl = false;

    void start() override;
};

}  // namespace firebell
