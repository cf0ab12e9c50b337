#pragma once
// A test stage with every game component registered and the campus's level table installed.
// Each stage has its own runtime and so its own shared game state, made fresh on first use:
// every test starts from the state a freshly started game has.
#include "engine/testing/stage.h"
#include "game/level/level_table.h"
#include "game/state/game_manager.h"

namespace firebell::testing {

class GameStage : public engine::testing::Stage {
  public:
    GameStage();
    GameManager& game() { return GameManager::Instance(runtime()); }
    /// Saved value by key (0 when never written).
    int saved(std::string_view key);
    void save(std::string_view key, int value);
    /// Installs the level table of a shipped campaign (content/campaigns/NAME/levels.json) in
    /// place of the campus's, as the program does for the campaign it plays.
    void useLevelTable(std::string_view campaign = "campus");
    void useLevelTable(LevelTable table);
};

}  // namespace firebell::testing
