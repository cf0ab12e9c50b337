// The vehicle helpers: the swap happening once per play, the trains, the wheel spinner, the
// destination marker, the name tags of level 1 only, the crash action, and a level started
// again in the same run playing from its first step.
#include <gmock/gmock.h>

#include "engine/core/device.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/media/renderer.h"
#include "game/missions/vehicle/vehicle_helpers.h"
#include "tests/game/vehicle/vehicle_stage.h"

namespace {

using engine::Vector3;
using firebell::testing::VehicleStage;

// The truck itself comes from the stage's base scene, so this text adds the other objects. The
// buggy starts kinematic with its controls off and the arrow's renderer starts off, so each check
// after the swap sees a change and not a starting value.
constexpr const char* kSwap = R"(
    {"name": "Swap", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "repositionVehicle", "Pos": [7, 1, 2], "rot": [0, 90, 0],
         "FirstCarname": "Model_Trucks_Flatbed", "SecondCarName": "Model_Misc_Buggy"}]},
    {"name": "Model_Misc_Buggy", "components": [{"type": "Rigidbody", "useGravity": false, "isKinematic": true},
        {"type": "VehicleController", "controlEnabled": false}]},
    {"name": "button5"},
    {"name": "arrowPoint51", "components": [{"type": "Renderer", "enabled": false}]})";

// The moving body goes first and the trigger volume second; the truck is represented by its child
// collider, not by its root object.
void swap(VehicleStage& s) {
    s.enter(s.colliders(), s.find("Swap"));
}

// Runs the swap three times: once from a fresh start, once more in the same play where it must do
// nothing, and once after the level is started again.
TEST(VehicleSwap, HandsTheControlsOverOncePerPlay) {
    VehicleStage s;
    s.start(1, kSwap);
    swap(s);
    EXPECT_EQ(s.local("Model_Trucks_Flatbed"), Vector3(7, 1, 2));
    EXPECT_NEAR(s.path("Model_Trucks_Flatbed")->transform().eulerAngles().y, 90, 1e-2);
    EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed"));
    EXPECT_FALSE(s.kinematic("Model_Misc_Buggy"));
    EXPECT_TRUE(
        s.path("Model_Misc_Buggy")->getComponent<engine::VehicleController>()->controlEnabled);
    EXPECT_TRUE(s.rendered("arrowPoint51"));
    // The button's place is checked a little over a second later, because it is expected to have
    // arrived at x = 4 by then, not at the moment of the swap.
    s.advance(1.05);
    EXPECT_NEAR(s.local("button5").x, 4, 1e-4);

    // Moving the truck away first makes a repeated placement visible. Left at (7, 1, 2), it would
    // look the same whether the second entry did nothing or placed it again.
    s.path("Model_Trucks_Flatbed")->transform().setLocalPosition({0, 0, 0});
    swap(s);
    EXPECT_EQ(s.local("Model_Trucks_Flatbed"), Vector3(0, 0, 0)) << "the swap has happened";

    // The same level again in this run swaps again.
    s.start(1, kSwap);
    // The start before this reloaded the scene, so the truck is back at x = -300 and the buggy is
    // kinematic again. Both results below must therefore come from a new swap.
    swap(s);
    EXPECT_EQ(s.local("Model_Trucks_Flatbed"), Vector3(7, 1, 2));
    EXPECT_FALSE(s.kinematic("Model_Misc_Buggy"));
}

// In level 5 the truck is still moved, but the buggy stays kinematic and stopRePos stays false,
// unlike a full handover.
TEST(VehicleSwap, Level5OnlyPlacesTheFirstVehicle) {
    VehicleStage s;
    s.start(5, kSwap);
    swap(s);
    EXPECT_EQ(s.local("Model_Trucks_Flatbed"), Vector3(7, 1, 2));
    EXPECT_TRUE(s.kinematic("Model_Misc_Buggy"));
    EXPECT_FALSE(s.game().stopRePos);
}

// No body starts inside the Yard or the Station, so an entry happens when the test asks for one.
// Carried is inactive at first and has its own tag, because it takes the place of Train after the
// pick-up.
constexpr const char* kTrains = R"(
    {"name": "Yard", "position": [0, 0, 100], "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "pickTrain", "dumTrain": "Carried"}]},
    {"name": "Station", "position": [0, 0, 200], "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "showTrain", "DTrain": "Delivered", "Trains": ["T0", "T1", "T2"],
         "col": "Model_Trucks_Flatbed/Colliders"}]},
    {"name": "Train", "tag": "train", "components": [{"type": "BoxCollider"}]},
    {"name": "Carried", "position": [0, 0, -100], "tag": "dumTrain", "active": false, "components": [{"type": "BoxCollider"}]},
    {"name": "Delivered", "active": false},
    {"name": "T0", "active": false}, {"name": "T1", "active": false},
    {"name": "T2", "active": false})";

TEST(Trains, PickedUpThenDeliveredCompletesTheLevel) {
    // Each level gets a new stage and shows something different on delivery: level 5 shows
    // Delivered, level 6 shows T2 and level 4 shows neither of them. All three must win.
    for (int level : {5, 4, 6}) {
        VehicleStage s;
        s.start(level, kTrains);
        s.enter(s.find("Train"), s.find("Yard"));
        // The frame lets the removal of Train take effect before the lookup. Carried is then
        // asserted active, since it is the body that enters the Station next.
        s.frames(1);
        EXPECT_EQ(s.find("Train"), nullptr);
        ASSERT_TRUE(s.active("Carried"));
        s.enter(s.find("Carried"), s.find("Station"));
        EXPECT_FALSE(s.active("Carried"));
        EXPECT_EQ(s.active("Delivered"), level == 5) << level;
        EXPECT_EQ(s.active("T2"), level == 6) << level;
        EXPECT_TRUE(s.won()) << level;
    }
}

TEST(Tyres, SpinAbout400DegreesASecondOfPhysicsTime) {
    VehicleStage s;
    s.start(1, R"({"name": "Wheel", "components": [{"type": "rotTyres"}]})");
    // 400 degrees a second for 0.2 s gives 80 degrees. The tolerance of 8.1 covers about 0.02 s of
    // turning either way, and the upper end, 88.1, stays below 90, past which an x angle read back
    // as Euler angles may fold over.
    s.advance(0.2);
    const double turned = s.find("Wheel")->transform().localEulerAngles().x;
    EXPECT_NEAR(turned, 80, 8.1);
}

// The tags and the marker start at scale zero, so any growth shows up in the checks. Both
// components sit on one object and serve two separate tests.
constexpr const char* kHints = R"(
    {"name": "Hints", "components": [{"type": "tagScrript"}, {"type": "showDest"}]},
    {"name": "tag1", "scale": [0, 0, 0]}, {"name": "tag2", "scale": [0, 0, 0]},
    {"name": "destPoint", "scale": [0, 0, 0]})";

// Level 2 goes through the same steps as a control: its tags must stay at zero and firsttimetag
// must stay true, while level 1 ends with it false.
TEST(NameTags, ShowOnlyInLevel1OnceTheControllerAsks) {
    for (int level : {1, 2}) {
        VehicleStage s;
        s.start(level, kHints);
        // Two seconds pass before showtag is set, which shows that the tags wait for the flag and
        // do not grow on a timer from the start of the level.
        s.advance(2);
        EXPECT_EQ(s.path("tag1")->transform().localScale(), Vector3(0, 0, 0)) << "before showtag";
        s.game().showtag = true;
        s.advance(1.7);
        const float grown = level == 1 ? 1.5f : 0;
        EXPECT_EQ(s.path("tag1")->transform().localScale(), Vector3(grown, grown, grown)) << level;
        EXPECT_EQ(s.path("tag2")->transform().localScale(), Vector3(grown, grown, grown)) << level;
        // This check falls 1.7 + 5.1 = 6.8 s after showtag was set, when the level 1 tags must
        // have grown, waited and shrunk back.
        s.advance(5.1);
        EXPECT_EQ(s.path("tag2")->transform().localScale(), Vector3(0, 0, 0)) << level;
        EXPECT_EQ(s.game().firsttimetag, level != 1);
    }
}

TEST(DestinationMarker, GrowsThenShrinksFourSecondsLater) {
    VehicleStage s;
    s.start(1, kHints);
    s.find("Hints")->getComponent<firebell::showDest>()->ShowDest();
    s.advance(1.6);
    EXPECT_EQ(s.path("destPoint")->transform().localScale(), Vector3(1, 1, 1));
    // Counted from the call to ShowDest, the marker is full at 1.6 s, still full at 5.4 s and gone
    // at 6.6 s. The middle check fails if the shrinking begins too early.
    s.advance(3.8);
    EXPECT_EQ(s.path("destPoint")->transform().localScale(), Vector3(1, 1, 1));
    s.advance(1.2);
    EXPECT_EQ(s.path("destPoint")->transform().localScale(), Vector3(0, 0, 0));
}

// The crash method is called directly, so no collision is needed. The device counts its
// vibrations, and a second one from the same crash would fail the last check.
TEST(Crash, LosesTheLevelAsACrashWithOneVibration) {
    VehicleStage s;
    s.start(1, R"({"name": "Wall", "components": [{"type": "hurdleDectecter"}]})");
    s.find("Wall")->getComponent<firebell::hurdleDectecter>()->harrja();
    EXPECT_TRUE(s.track().crashed);
    EXPECT_TRUE(s.track().gameOver);
    EXPECT_EQ(s.runtime().device().vibrations, 1);
}

TEST(LevelStart, PutsTheVehicleCountersBack) {
    VehicleStage s;
    // The reference is taken before the level starts and read after it, so the test relies on this
    // state object staying in place across a scene load.
    auto& g = s.game();
    g.countContainers = 1;
    g.eighthlevelCounter = 2;
    g.eighthlevelCounter1 = 1;
    g.eighthlevelCounter2 = 2;
    g.countCont = 1;
    // Every value set here differs from the one expected after the start. onceTime and
    // firsttimetag go back to true, which is why they alone among the flags are set to false.
    g.secArrow = g.rotArrows = g.first = g.liftslabs = true;
    g.onceTime = false;
    g.countSlabs = 4;
    g.parkCounter = 2;
    g.stopRePos = true;
    g.firsttimetag = false;
    g.drillCounter = 4;
    g.parkingGoalOpen = true;
    s.start(8, R"({"name": "DeliveryPoint", "components": [{"type": "deliveryPoint"}]})");
    // The values set above add up to 17. One sum stands for eight checks: as long as no counter is
    // negative, it is zero exactly when each of them is zero, though a failure does not tell which
    // one was left over.
    EXPECT_EQ(g.countContainers + g.eighthlevelCounter + g.eighthlevelCounter1 +
                  g.eighthlevelCounter2 + g.countCont + g.countSlabs + g.parkCounter +
                  g.drillCounter,
              0);
    EXPECT_FALSE(g.secArrow || g.rotArrows || g.first || g.liftslabs || g.stopRePos ||
                 g.parkingGoalOpen);
    EXPECT_TRUE(g.onceTime && g.firsttimetag);
}

}  // namespace
