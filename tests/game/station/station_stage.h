#pragma once
// A test stage running the small station of fixtures/station.json as the scene "demo", with the
// helpers the train cycle's tests share: run until something happens, and read the train's
// parts.
#include <functional>

#include "engine/media/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "game/station/timer.h"
#include "game/station/train1.h"
#include "game/station/train_doors.h"
#include "tests/game/support/game_stage.h"

namespace firebell::testing {

class StationStage : public GameStage {
  public:
    StationStage();

    engine::SceneManager& scenes() { return *scenes_; }
    Train1& train();
    Timer& timer();
    TrainDoors& doors();
    engine::AudioSource& pa();
    /// The train's own source.
    engine::AudioSource& inside();
    engine::GameObject& player() { return *find("Player"); }
    /// Whether the train's body is drawn.
    bool trainShown();
    /// Game seconds since the run began.
    double now() { return runtime().time().time; }

    /// Runs frames until `done` holds (false, with a test failure, after `limit` seconds).
    bool runUntil(const std::function<bool()>& done, double limit = 120);
    /// Runs frames until game time reaches `time`.
    void runTo(double time);
    /// Runs to the train standing at the platform with its doors opening.
    bool arrive();
    /// From the train at the platform, runs to the display sending it off; the game time then.
    double depart();

  private:
    engine::SceneManager* scenes_;
};

}  // namespace firebell::testing
