#pragma once
// A game stage on one of the school fixtures, played as a level of the school campaign's table
// (the clock runs from the level's row), with the probes the campus tests share.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "tests/game/support/game_stage.h"

namespace firebell::testing {

class CampusStage : public GameStage {
  public:
    /// Loads fixtures/`fixture`; nothing has run yet.
    explicit CampusStage(std::string_view fixture);
    /// The first frame, the briefing and the HUD's slide in: play has begun.
    void play();

    trackGameObjects& track();
    bool won();
    /// Local y of an object found by path, active or not.
    float y(std::string_view path);
    bool active(std::string_view path);
    /// Whether `body` stands exactly where the object `marker` stands, turned as it is.
    bool standsAt(std::string_view body, std::string_view marker);
    /// How often `line` appears in the log.
    long logged(std::string_view line) const;
};

}  // namespace firebell::testing
