// Delivery points: a stop without a route, every route row with the last stop's map icons, a
// count beyond the table, a second arrival during the wait, the truck that arrived being the one
// frozen, a stop that hands the play to a crew on foot, and the parking goal winning once the
// route is driven.
#include <gmock/gmock.h>

#include <ostream>
#include <vector>

#include "engine/kits/vehicle_controller.h"
#include "engine/media/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/case_name.h"
#include "game/level/hud_tweens.h"
#include "tests/game/vehicle/vehicle_stage.h"

namespace {

using engine::Vector3;
using firebell::testing::VehicleStage;

// Model_Trucks_Flatbed2 is a second truck, with a driver component, for telling apart the vehicle
// that arrived. CraneCam also serves as a body that is not a vehicle when a test sends it into a
// trigger.
constexpr const char* kDelivery = R"(
    {"name": "DeliveryPoint", "position": [5, 0, 5], "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "deliveryPoint", "drivingCam": "DrivingCam", "cams": ["CraneCam"]}]},
    {"name": "DrivingCam"}, {"name": "CraneCam"},
    {"name": "Model_Trucks_Flatbed2", "components": [{"type": "Rigidbody", "useGravity": false},
        {"type": "VehicleController"}],
     "children": [{"name": "Colliders", "components": [{"type": "BoxCollider"}]}]})";

bool near(const Vector3& a, const Vector3& b) {
    return engine::distance(a, b) < 1e-3f;
}

// Both trucks have a child named Colliders, so the collider is found by its full path; the bare
// name would not say which truck arrives.
void arrive(VehicleStage& s, const char* collider = "Model_Trucks_Flatbed/Colliders") {
    s.enter(s.path(collider), s.find("DeliveryPoint"));
}

bool audioPaused(VehicleStage& s) {
    return engine::Audio::of(s.runtime()).pause;
}

TEST(Delivery, WithoutARouteFreezesTheTruckAndLetsItGoHalfASecondLater) {
    VehicleStage s;
    s.start(2, kDelivery);
    s.path("Model_Trucks_Flatbed")->getComponent<engine::Rigidbody>()->setVelocity({0, 0, 9});
    // Cleared, and the truck given speed just before, so that the running clock and the zero
    // velocity seen later can be put down to the delivery.
    s.track().starttime = false;
    arrive(s);
    EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed"));
    EXPECT_EQ(s.path("Model_Trucks_Flatbed")->getComponent<engine::Rigidbody>()->velocity(),
              Vector3(0, 0, 0));
    EXPECT_TRUE(audioPaused(s));
    // Checks at 0.3 and 0.6 s put the truck's release between them, around half a second.
    s.advance(0.3);
    EXPECT_NEAR(s.local("HUD/pause").y, firebell::hud::pauseShownY, 1e-4)
        << "where the HUD shows it";
    EXPECT_NEAR(s.local("HUD/Timer").y, firebell::hud::clockShownY, 1e-4);
    EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed"));
    EXPECT_FALSE(s.active("Fade")) << "no fade without a route";
    s.advance(0.3);
    EXPECT_FALSE(s.kinematic("Model_Trucks_Flatbed"));
    EXPECT_FALSE(audioPaused(s));
    EXPECT_TRUE(s.track().starttime);
    EXPECT_EQ(s.logged("shop cam off"), 1);
}

// Level 6 has a route, so a counted arrival would raise parkCounter to 1; zero shows that CraneCam
// was turned away.
TEST(Delivery, IgnoresBodiesOtherThanTheVehicleCollider) {
    VehicleStage s;
    s.start(6, kDelivery);
    s.enter(s.find("CraneCam"), s.find("DeliveryPoint"));
    EXPECT_EQ(s.game().parkCounter, 0);
    EXPECT_FALSE(s.kinematic("Model_Trucks_Flatbed"));
}

struct Stop {
    const char* label;
    int level;
    // Which arrival the row checks: the test first drives count - 1 earlier stops, so a count of 3
    // means two full stops before the checked one.
    int count;
    bool last;
    Vector3 at;  // the delivery point's next stop, or the parking goal after the last
    float yaw;
};

void PrintTo(const Stop& c, std::ostream* os) {
    *os << c.label;
}

const std::vector<Stop> kRoute = {
    {"level 6 first stop", 6, 1, false, {457.14f, 31, 386.21f}, 90},
    {"level 6 last stop", 6, 2, true, {671.1f, 31, 513.7f}, 90},
    {"level 7 first stop", 7, 1, false, {451.62f, 31, 649.9f}, 0},
    {"level 7 second stop", 7, 2, false, {390.68f, 31, 396.4f}, 90},
    {"level 7 last stop", 7, 3, true, {599.1f, 31, 692.4f}, 90},
    {"level 8 first stop", 8, 1, false, {323.16f, 31, 806.05f}, 0},
    {"level 8 last stop", 8, 2, true, {456.1f, 31, 387.1f}, 90},
};

class Route : public ::testing::TestWithParam<Stop> {};

TEST_P(Route, MovesThePointsAndTheMapIcons) {
    const Stop& c = GetParam();
    VehicleStage s;
    s.start(c.level, kDelivery);
    for (int i = 1; i < c.count; ++i) {
        arrive(s);
        // Has to outlast the whole stop, seen finished at 1.9 + 0.2 + 0.6 = 2.7 s, since an
        // arrival during the wait is not counted.
        s.advance(3);
    }
    arrive(s);
    EXPECT_TRUE(s.active("Fade"));
    const char* moved = c.last ? "PakingPoint" : "DeliveryPoint";
    EXPECT_TRUE(near(s.local(moved), c.at)) << engine::toString(s.local(moved));
    EXPECT_NEAR(s.localEuler(moved).x, 90, 1e-2);
    EXPECT_NEAR(s.localEuler(moved).y, c.yaw, 1e-2);
    if (c.last) {
        // After the last stop the delivery point is put away at y -50, 81 below the stops' height
        // of 31.
        EXPECT_TRUE(near(s.local("DeliveryPoint"), {458.96f, -50, 310.51f}));
        EXPECT_FALSE(s.active("Map")) << "hidden during the fade";
        EXPECT_FALSE(s.active("Icons/I0"));
    }
    s.advance(1.9);
    EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed")) << "standing through the fade";
    s.advance(0.2);
    // The last stop ends the route and resets the count, where earlier stops keep it so that the
    // next arrival takes the following row.
    EXPECT_EQ(s.game().parkCounter, c.last ? 0 : c.count);
    if (c.last) {
        EXPECT_TRUE(s.active("Map"));
        EXPECT_FALSE(s.active("Icons/I0"));
        EXPECT_TRUE(s.active("Icons/I1"));
    }
    s.advance(0.6);
    EXPECT_FALSE(s.kinematic("Model_Trucks_Flatbed"));
    EXPECT_TRUE(s.track().starttime);
}

INSTANTIATE_TEST_SUITE_P(Table, Route, ::testing::ValuesIn(kRoute), [](const auto& info) {
    return engine::testing::caseName(info.param.label);
});

TEST(Delivery, ACountBeyondTheRouteIsServedWithoutAFade) {
    VehicleStage s;
    s.start(6, kDelivery);
    // Level 6 has rows for counts 1 and 2. Starting at 2 makes this arrival the third, with no row
    // left: the point stays put and the truck is let go as in a level without a route.
    s.game().parkCounter = 2;
    arrive(s);
    EXPECT_EQ(s.game().parkCounter, 3);
    EXPECT_FALSE(s.active("Fade"));
    EXPECT_EQ(s.local("DeliveryPoint"), Vector3(5, 0, 5));
    s.advance(0.6);
    EXPECT_FALSE(s.kinematic("Model_Trucks_Flatbed"));
}

// The repeat comes 1 s into a stop of more than 2 s and leaves the count at 1; the arrival at 3 s
// is counted and takes the second row.
TEST(Delivery, ASecondArrivalDuringTheWaitIsNotTheNextStop) {
    VehicleStage s;
    s.start(7, kDelivery);
    arrive(s);
    s.advance(1);
    arrive(s);
    EXPECT_EQ(s.game().parkCounter, 1);
    s.advance(2);
    arrive(s);
    EXPECT_EQ(s.game().parkCounter, 2);
    EXPECT_TRUE(near(s.local("DeliveryPoint"), {390.68f, 31, 396.4f}));
}

TEST(Delivery, FreezesTheTruckThatArrivedAndLetsGoOfItsThrottle) {
    VehicleStage s;
    s.start(7, kDelivery);
    auto& driver = *s.path("Model_Trucks_Flatbed2")->getComponent<engine::VehicleController>();
    // Given a speed so that the zero read after the arrival shows a reset and not a truck that
    // never moved.
    driver.currentSpeed = 12;
    arrive(s, "Model_Trucks_Flatbed2/Colliders");
    EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed2"));
    EXPECT_FALSE(s.kinematic("Model_Trucks_Flatbed")) << "not the truck that arrived";
    EXPECT_EQ(driver.speed(), 0);
    EXPECT_FALSE(driver.controlEnabled);
    // Past the fade of about 2 s and the half-second unloading after it.
    s.advance(2.6);
    EXPECT_FALSE(s.kinematic("Model_Trucks_Flatbed2"));
    EXPECT_TRUE(driver.controlEnabled);
}

TEST(Delivery, AStopWithACrewParksTheVehicleAndHandsThePlayToTheCrew) {
    VehicleStage s;
    s.start(4, R"(
        {"name": "DeliveryPoint", "components": [{"type": "BoxCollider", "isTrigger": true},
            {"type": "deliveryPoint", "drivingCam": "DrivingCam", "crew": ["Crew", "CrewCam"]}]},
        {"name": "DrivingCam"}, {"name": "Crew", "active": false}, {"name": "CrewCam", "active": false},
        {"name": "Engine", "components": [{"type": "Rigidbody", "useGravity": false},
            {"type": "VehicleController"}],
         "children": [{"name": "Colliders", "components": [{"type": "BoxCollider"}]}]})");
    auto& driver = *s.path("Engine")->getComponent<engine::VehicleController>();
    EXPECT_TRUE(s.track().crewRiding) << "the crew's buttons wait for it";
    arrive(s, "Engine/Colliders");
    // Samples at 0.3 and 0.8 s lie on either side of the half-second unloading; until it ends the
    // driving camera stays on and the crew hidden.
    s.advance(0.3);
    EXPECT_FALSE(s.active("Crew")) << "not before the unloading is over";
    EXPECT_TRUE(s.active("DrivingCam"));
    EXPECT_TRUE(s.track().crewRiding);
    s.advance(0.5);
    EXPECT_FALSE(s.track().crewRiding);
    EXPECT_TRUE(s.active("Crew"));
    EXPECT_TRUE(s.active("CrewCam"));
    EXPECT_FALSE(s.active("DrivingCam"));
    EXPECT_FALSE(audioPaused(s));
    // Now 2.8 s after arriving, past the time when a truck at an ordinary stop drives on, the
    // vehicle is still frozen and its control off.
    s.advance(2);
    EXPECT_TRUE(s.kinematic("Engine")) << "parked for good";
    EXPECT_FALSE(driver.controlEnabled);
}

TEST(Delivery, TheParkingGoalWinsOnlyOnceTheRouteIsDriven) {
    VehicleStage s;
    s.start(6, kDelivery);
    // Entering the goal before any delivery must leave the level unwon. Level 6 needs two arrivals
    // first, 3 s apart so that both count.
    s.enter(s.colliders(), s.find("PakingPoint"));
    EXPECT_FALSE(s.won());
    arrive(s);
    s.advance(3);
    arrive(s);
    s.advance(3);
    s.enter(s.find("CraneCam"), s.find("PakingPoint"));
    EXPECT_FALSE(s.won()) << "only the vehicle collider";
    s.enter(s.colliders(), s.find("PakingPoint"));
    EXPECT_TRUE(s.won());
}

}  // namespace
