/*
 * Builds a truck level as JSON text, loads it and reads the resulting objects back for the tests.
 * The constructor picks the level table, and start must run before any of the queries, because
 * they look into the loaded scene. Each query finds its object by path again on every call, so it
 * stays correct after start has replaced the scene. The path must exist and carry the component
 * asked for, as the result is used directly.
 */
#include "tests/game/vehicle/vehicle_stage.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/media/renderer.h"
#include "engine/physics/rigidbody.h"
#include "game/state/progress_keys.h"

namespace firebell::testing {

namespace {
// The truck and the goal stand 300 units from the origin on different axes, which keeps them clear
// of each other and of objects a test puts near the origin.
constexpr std::string_view kBase = R"(
    {"name": "Track", "components": [{"type": "trackGameObjects",
        "levelB": ["Levels/L1", "Levels/L2", "Levels/L3", "Levels/L4"],
        "map": "Map", "mapDesIcons": ["Icons/I0", "Icons/I1"], "fadeImg": "Fade",
        "col": "Model_Trucks_Flatbed/Colliders"}]},
    {"name": "Levels", "children": [{"name": "L1"}, {"name": "L2"},
        {"name": "L3", "active": false}, {"name": "L4", "active": false}]},
    {"name": "Map"}, {"name": "Fade", "active": false},
    {"name": "Icons", "children": [{"name": "I0"}, {"name": "I1", "active": false}]},
    {"name": "HUD", "children": [{"name": "pause", "position": [0, 0.72, 0]},
                                 {"name": "Timer", "position": [0, 1.9, 0]}]},
    {"name": "PakingPoint", "position": [0, 0, -300], "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "collisionDetector", "track": "Track"}]},
    {"name": "Model_Trucks_Flatbed", "position": [-300, 0, 0],
     "components": [{"type": "Rigidbody", "useGravity": false}],
     "children": [{"name": "Colliders", "components": [{"type": "BoxCollider"}]}]})";
}  // namespace

VehicleStage::VehicleStage() {
    useLevelTable("construction");
}

// The level is saved before the load, so components can read it as they start. A failed load ends
// this function but not the calling test, since ASSERT_TRUE returns from the function it is in.
void VehicleStage::start(int level, std::string_view objects) {
    save(keys::levelCondiotions, level);
    std::string scene = std::string(R"({"objects": [)") + std::string(kBase);
    // The comma is added only when objects follow, because JSON allows none before the closing
    // bracket.
    if (!objects.empty()) scene += ",\n" + std::string(objects);
    scene += "]}";
    ASSERT_TRUE(load(scene));
    frames(1);
}

trackGameObjects& VehicleStage::track() {
    return *path("Track")->getComponent<trackGameObjects>();
}

collisionDetector& VehicleStage::goal() {
    return *path("PakingPoint")->getComponent<collisionDetector>();
}

engine::Vector3 VehicleStage::local(std::string_view p) {
    return path(p)->transform().localPosition();
}

engine::Vector3 VehicleStage::localEuler(std::string_view p) {
    return path(p)->transform().localEulerAngles();
}

bool VehicleStage::kinematic(std::string_view p) {
    return path(p)->getComponent<engine::Rigidbody>()->isKinematic();
}

// An object whose parent is inactive counts as inactive here, whatever its own flag says.
bool VehicleStage::active(std::string_view p) {
    return path(p)->activeInHierarchy();
}

bool VehicleStage::rendered(std::string_view p) {
    return path(p)->getComponent<engine::Renderer>()->enabled();
}

// Counts whole lines equal to the given text, not lines that merely contain it.
int VehicleStage::logged(std::string_view line) const {
    return static_cast<int>(std::count(log().begin(), log().end(), line));
}

}  // namespace firebell::testing
