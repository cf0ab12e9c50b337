// Digging: the dig spot table, the fade with the throttle let go, the excavator driving on, the
// counter stopping at 4 and the last dig point winning the level.
#include <gmock/gmock.h>

#include "engine/kits/vehicle_controller.h"
#include "tests/game/vehicle/vehicle_stage.h"

namespace {

using engine::Vector3;
using firebell::testing::VehicleStage;

// The excavator is a child of Site, so tests reach it by path. Its throttle names Pedal, which
// lets a test drive it, and the points lie 110 units away in z, clear of its start.
constexpr const char* kSite = R"(
    {"name": "Pedal", "components": [{"type": "ThrottleButton"}]},
    {"name": "Site", "children": [
        {"name": "Excavator", "position": [10, 0, 10], "components": [{"type": "Rigidbody", "useGravity": false},
            {"type": "VehicleController", "throttle": "Pedal"}],
         "children": [{"name": "Colliders", "components": [{"type": "BoxCollider"}]},
                      {"name": "Hand"}, {"name": "Hand2"}]}]},
    {"name": "point1", "position": [100, 0, -100], "components": [{"type": "BoxCollider", "isTrigger": true},
                                      {"type": "diggingProcess"}]},
    {"name": "point2", "position": [200, 0, -100], "components": [{"type": "BoxCollider", "isTrigger": true},
                                      {"type": "diggingProcess"}]},
    {"name": "point3", "position": [300, 0, -100], "components": [{"type": "BoxCollider", "isTrigger": true},
                                      {"type": "diggingProcess"}]},
    {"name": "point4", "position": [400, 0, -100], "components": [{"type": "BoxCollider", "isTrigger": true},
                                      {"type": "diggingProcess"}]})";

constexpr const char* kDigger = "Site/Excavator/Colliders";

// The point's name selects its row in the dig table. A finished point is destroyed, so its name
// cannot be looked up for another dig.
void dig(VehicleStage& s, const char* point) {
    s.enter(s.path(kDigger), s.find(point));
}

TEST(Digging, Point3SetsTheExcavatorDownAtItsSpotAndGoes) {
    VehicleStage s;
    s.start(1, kSite);
    dig(s, "point3");
    EXPECT_TRUE(s.kinematic("Site/Excavator"));
    EXPECT_TRUE(s.active("Fade"));
    s.advance(2.05);
    EXPECT_LT(engine::distance(s.local("Site/Excavator"), {485.84f, 32.88f, 844.51f}), 1e-3f);
    EXPECT_NEAR(s.localEuler("Site/Excavator").y, 135.61f, 1e-2);
    EXPECT_NEAR(s.localEuler("Site/Excavator/Hand").y, 21, 1e-3);
    EXPECT_NEAR(s.localEuler("Site/Excavator/Hand2").y, 7, 1e-3);
    EXPECT_EQ(s.game().darar, 3);
    EXPECT_EQ(s.game().drillCounter, 1);
    EXPECT_TRUE(s.game().drillBtnbool);
    EXPECT_TRUE(s.track().starttime);
    EXPECT_FALSE(s.kinematic("Site/Excavator")) << "it drives on from the spot";
    EXPECT_TRUE(
        s.path("Site/Excavator")->getComponent<engine::VehicleController>()->controlEnabled);
    // At 2.05 + 1.9 = 3.95 s after the entry the point still exists, and 0.2 s later it is gone,
    // so it outlives the set-down by about two seconds.
    s.advance(1.9);
    EXPECT_NE(s.find("point3"), nullptr);
    s.advance(0.2);
    EXPECT_EQ(s.find("point3"), nullptr);
}

TEST(Digging, TheThrottleHeldAtTheStartDoesNotDriveThroughTheFade) {
    VehicleStage s;
    s.start(1, kSite);
    s.find("Pedal")->getComponent<engine::ThrottleButton>()->press();
    s.advance(0.5);
    // Stops the test if the pedal moves nothing, since the standstill checked below would then
    // hold without the dig doing anything.
    ASSERT_NE(s.local("Site/Excavator"), Vector3(10, 0, 10)) << "the pedal drives";
    dig(s, "point1");
    const Vector3 stopped = s.local("Site/Excavator");
    // Stays short of the 2 s or so after which a dig can set the excavator down elsewhere.
    s.advance(1.5);
    EXPECT_EQ(s.local("Site/Excavator"), stopped);
    EXPECT_FALSE(s.find("Pedal")->getComponent<engine::ThrottleButton>()->pressed);
}

TEST(Digging, CountsToFourAndTheLastPointWins) {
    VehicleStage s;
    s.start(1, kSite);
    // Starting at 1, three digs give 2, 3 and 4. The dig at point4 would make 5, but the counter
    // holds at 4; reaching 4 alone does not win, the last point does.
    s.game().drillCounter = 1;
    for (const char* point : {"point1", "point2", "point3"}) {
        dig(s, point);
        dig(s, point);  // a second entry during the dig changes nothing
        // Long enough for the dug point to be removed, near 4 s, before the next dig begins.
        s.advance(4.1);
    }
    EXPECT_EQ(s.game().drillCounter, 4);
    EXPECT_FALSE(s.won());
    dig(s, "point4");
    s.advance(2.1);
    EXPECT_EQ(s.game().drillCounter, 4) << "stops at 4";
    EXPECT_EQ(s.game().darar, 4);
    EXPECT_TRUE(s.won());
}

TEST(Digging, APointOutsideTheTableDigsWithoutMovingTheExcavator) {
    VehicleStage s;
    s.start(1, kSite);
    // Once renamed, the point matches no row in the table, while its trigger and component still
    // work: the dig counts, but the excavator stays where it is and darar is left at 0.
    s.find("point2")->setName("trench");
    s.path(kDigger)->setName("Bucket");
    s.enter(s.path("Site/Excavator/Bucket"), s.find("trench"));
    EXPECT_FALSE(s.kinematic("Site/Excavator")) << "only the vehicle collider digs";
    // Restored because kDigger, the path that dig() uses, ends in this name.
    s.path("Site/Excavator/Bucket")->setName("Colliders");
    dig(s, "trench");
    s.advance(2.1);
    EXPECT_EQ(s.local("Site/Excavator"), Vector3(10, 0, 10));
    EXPECT_EQ(s.game().drillCounter, 1);
    EXPECT_EQ(s.game().darar, 0);
}

}  // namespace
