#pragma once
// A game stage playing one level of the school campaign from a fixture of this folder, on the
// school's level table (or a table a test changed).
#include <string>

#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "tests/game/support/game_stage.h"

namespace firebell::testing {

/// The school campaign's shipped level table.
LevelTable schoolTable();

class SchoolStage : public GameStage {
  public:
    /// Loads `fixture` (a file of fixtures/) as level `level` and runs its first frame.
    SchoolStage(const std::string& fixture, int level, LevelTable table = schoolTable());
    trackGameObjects& track() { return *path("Track")->getComponent<trackGameObjects>(); }
    bool won() { return path("PakingPoint")->getComponent<collisionDetector>()->gameWin; }
    bool lost() { return track().gameOver; }
    float timeScale() { return runtime().time().timeScale; }
    bool logged(std::string_view line) const;
    int timesLogged(std::string_view line) const;

  protected:
    struct Unstarted {};
    /// Loads `fixture` as level `level` on the shipped table and runs nothing yet, so a test
    /// can still change the table before the first frame.
    SchoolStage(const std::string& fixture, int level, Unstarted);

  private:
    void loadLevel(const std::string& fixture, int level, LevelTable table);
};

}  // namespace firebell::testing
