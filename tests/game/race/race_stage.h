#pragma once
// A stage with a cut-down race level: the level controller on "Track" with the throttle as its
// first control set, the HUD's pause button and clock, the completion panel with its awards at
// children 2 to 4, the completion component, the race's sounds, and the pony "Pony" (tag
// "Player", moved on its transform) with its handler and jump. Each test adds what it needs.
#include <string_view>

#include "engine/core/object.h"
#include "engine/kits/vehicle_controller.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "tests/game/support/game_stage.h"

namespace firebell::testing {

class RaceStage : public GameStage {
  public:
    RaceStage();
    /// Stores `level`, loads the base scene with `objects` (JSON objects, comma separated, or
    /// empty) and runs the first frame.
    void start(int level, std::string_view objects = {});
    /// Runs past the briefing: play has begun.
    void play() { advance(5.1); }
    trackGameObjects& track();
    collisionDetector& goal();
    engine::GameObject* pony() { return path("Pony"); }
    bool throttle();
    int logged(std::string_view line) const;
};

}  // namespace firebell::testing
