/*
 * Builds a small race level from JSON text and runs it on the shared game stage. The constructor
 * picks the race campaign's table, start joins the base objects with those of the test, loads the
 * result and runs one frame, and the accessors then find their components by path. They
 * dereference what they find, so start has to come first.
 */
#include "tests/game/race/race_stage.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/state/progress_keys.h"

namespace firebell::testing {

namespace {
// A list of objects without the enclosing array or a trailing comma, so start can add more behind
// it. "Pedal" is named by both the level controller and the pony's vehicle, so the two share one
// throttle. The three awards start inactive, so an active one was switched on during the test.
constexpr std::string_view kBase = R"(
    {"name": "Track", "components": [{"type": "trackGameObjects", "Controlls": ["Pedal"]}]},
    {"name": "Pedal", "components": [{"type": "ThrottleButton"}]},
    {"name": "HUD", "children": [{"name": "pause", "position": [0, 0.72, 0]},
                                 {"name": "Timer", "position": [0, 1.9, 0]},
        {"name": "LevelComplete", "position": [0, 20, 0], "children": [{"name": "next"}, {"name": "replay"},
            {"name": "gold", "active": false}, {"name": "silver", "active": false},
            {"name": "bronze", "active": false}, {"name": "menu"}]},
        {"name": "Crashed", "position": [0, 20, 0]}]},
    {"name": "PakingPoint", "position": [0, -300, 0], "components": [{"type": "collisionDetector", "track": "Track"}]},
    {"name": "claps", "components": [{"type": "AudioSource", "clip": "beep"}]},
    {"name": "hit Sound", "components": [{"type": "AudioSource", "clip": "beep"}]},
    {"name": "respawn", "components": [{"type": "AudioSource", "clip": "beep"}]},
    {"name": "jumpSound", "components": [{"type": "AudioSource", "clip": "beep"}]},
    {"name": "Pony", "tag": "Player", "components": [{"type": "Rigidbody", "useGravity": false},
        {"type": "BoxCollider"}, {"type": "VehicleController", "throttle": "Pedal", "maxSpeed": 10, "acceleration": 20},
        {"type": "playerhandler"}, {"type": "playerJump"}, {"type": "Animator"}]})";
}  // namespace

RaceStage::RaceStage() {
    useLevelTable("race");
}

void RaceStage::start(int level, std::string_view objects) {
    save(keys::levelCondiotions, level);
    std::string scene =
        std::string(R"({"assets": {"beep": {"type": "audioClip", "length": 5}}, "objects": [)") +
        std::string(kBase);
    // The comma is written only when something follows, as JSON allows none before the closing
    // bracket.
    if (!objects.empty()) scene += ",\n" + std::string(objects);
    scene += "]}";
    ASSERT_TRUE(load(scene));
    frames(1);
}

trackGameObjects& RaceStage::track() {
    return *path("Track")->getComponent<trackGameObjects>();
}

collisionDetector& RaceStage::goal() {
    return *path("PakingPoint")->getComponent<collisionDetector>();
}

bool RaceStage::throttle() {
    return path("Pedal")->getComponent<engine::ThrottleButton>()->pressed;
}

// Counts whole lines that match exactly, so a test can also prove that an event was not logged a
// second time.
int RaceStage::logged(std::string_view line) const {
    return static_cast<int>(std::count(log().begin(), log().end(), line));
}

}  // namespace firebell::testing
