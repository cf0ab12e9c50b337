#pragma once
// A school stage on level 1 that runs nothing until the test says so (the clock runs from the
// level's row), with the probes the campus tests share.
#include <string_view>

#include "tests/game/school/school_stage.h"

namespace firebell::testing {

class CampusStage : public SchoolStage {
  public:
    /// Loads fixtures/`fixture`; nothing has run yet.
    explicit CampusStage(std::string_view fixture);
    /// The first frame, the briefing and the HUD's slide in: play has begun.
    void play();

    /// Local y of an object found by path, active or not.
    float y(std::string_view path);
    bool active(std::string_view path);
    /// Whether `body` stands exactly where the object `marker` stands, turned as it is.
    bool standsAt(std::string_view body, std::string_view marker);
};

}  // namespace firebell::testing
