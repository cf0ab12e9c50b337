#pragma once
// A test stage with every game component registered, a fresh shared game state and the campus's
// level table installed, so each test starts from the state a freshly started game has.
#include "engine/testing/stage.h"
#include "game/level/level_table.h"
#include "game/state/game_manager.h"

namespace firebell {

/// Test-only access to the shared game state: the game itself can never reset it.
struct GameManagerTestAccess {
    static void reset();
};

namespace testing {

class GameStage : public engine::testing::Stage {
  public:
    GameStage();
    GameManager& game() { return GameManager::Instance(); }
    /// Saved value by key (0 when never written).
    int saved(std::string_view key);
    void save(std::string_view key, int value);
    /// Installs the level table of a shipped campaign (content/campaigns/NAME/levels.json) in
    /// place of the campus's, as the program does for the campaign it plays.
    void useLevelTable(std::string_view campaign = "campus");
    void useLevelTable(LevelTable table);
};

}  // namespace testing
}  // namespace firebell
