#pragma once
// A stage with a cut-down truck level: the level controller on "Track" (two level roots, the
// mini-map and its icons, a fade image), the HUD's pause button and clock, the parking goal, and
// the player's truck "Model_Trucks_Flatbed" whose collider is "Colliders". Each test adds the
// objects its mission needs.
#include <string_view>

#include "engine/core/object.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "tests/game/support/game_stage.h"

namespace firebell::testing {

class VehicleStage : public GameStage {
  public:
    VehicleStage();
    /// Stores `level`, loads the base scene with `objects` (JSON objects, comma separated, or
    /// empty) and runs the first frame.
    void start(int level, std::string_view objects = {});
    trackGameObjects& track();
    collisionDetector& goal();
    /// The truck's collider object.
    engine::GameObject* colliders() { return path("Model_Trucks_Flatbed/Colliders"); }
    bool won() { return goal().gameWin; }
    engine::Vector3 local(std::string_view path);
    engine::Vector3 localEuler(std::string_view path);
    bool kinematic(std::string_view path);
    bool active(std::string_view path);
    bool rendered(std::string_view path);
    int logged(std::string_view line) const;
};

}  // namespace firebell::testing
