#pragma once
// A game stage with the cut-down level scene of fixtures/content, loaded through a scene manager
// on that folder so the end-of-level buttons really change scenes.
#include <string_view>

#include "engine/scene/scene_manager.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "tests/game/support/game_stage.h"

namespace firebell::testing {

class LevelStage : public GameStage {
  public:
    LevelStage();
    /// Stores `level` as the level to play and loads the level scene (nothing has run yet).
    void loadLevel(int level);
    /// loadLevel, then the first frame.
    void startLevel(int level);
    /// startLevel, then the 5 s briefing: play has begun.
    void playLevel(int level);

    trackGameObjects& track();
    collisionDetector& goal();
    engine::SceneManager& scenes() { return *scenes_; }
    /// Local y of an object, found by path, active or not.
    float y(std::string_view path);
    bool active(std::string_view path);
    float timeScale() { return runtime().time().timeScale; }
    bool audioPaused();
    int interstitialsShown();
    bool logged(std::string_view line) const;

  private:
    engine::SceneManager* scenes_;
};

}  // namespace firebell::testing
