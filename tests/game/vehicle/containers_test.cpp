// The crane levels: the hook lock, each level's first and second drop, the level-3 second drop
// inside the wait, level 6's flatbed and trailer, a level without a table, the one-time crane
// hint and level 5's alternating lifts.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/case_name.h"
#include "game/missions/vehicle/containers.h"
#include "game/state/progress_keys.h"
#include "tests/game/vehicle/vehicle_stage.h"

namespace {

using engine::Vector3;
using firebell::testing::VehicleStage;

// Starting states let a change show: A2 starts hidden and level 3 reveals it, CraneCam starts on
// and DrivingCam off, and Model_Trucks_Flatbed2 starts kinematic so that its release in level 7
// can be seen. The text is a run of objects without enclosing brackets, which its user has to
// supply.
constexpr const char* kCrane = R"(
    {"name": "showCont", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "dropContainer", "Containers": ["Conts/C0", "Conts/C1", "Conts/C2", "Conts/C3"],
         "arrows": ["Arrows/A0", "Arrows/A1", "Arrows/A2", "Arrows/A3"],
         "col": "Model_Trucks_Flatbed/Colliders"}]},
    {"name": "Conts", "children": [{"name": "C0", "active": false}, {"name": "C1", "active": false},
        {"name": "C2", "active": false}, {"name": "C3", "active": false}]},
    {"name": "Arrows", "children": [{"name": "A0"}, {"name": "A1"}, {"name": "A2", "active": false},
        {"name": "A3"}]},
    {"name": "huk", "position": [0, 10, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "pickContainers", "col": "HookCol",
         "Arrws": ["Arrws/W0", "Arrws/W1", "Arrws/W2", "Arrws/W3"]}]},
    {"name": "HookCol", "active": false},
    {"name": "Arrws", "children": [{"name": "W0"}, {"name": "W1", "active": false},
        {"name": "W2"}, {"name": "W3", "active": false}]},
    {"name": "tRod"}, {"name": "Excavator1"},
    {"name": "DeliveryPoint", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "deliveryPoint", "drivingCam": "DrivingCam", "cams": ["CraneCam"]}]},
    {"name": "DrivingCam", "active": false}, {"name": "CraneCam"},
    {"name": "btn1"}, {"name": "btn2"}, {"name": "btn3"}, {"name": "btn4"},
    {"name": "Model_Trucks_Flatbed1", "components": [{"type": "Rigidbody", "useGravity": false}]},
    {"name": "Model_Trucks_Flatbed2", "components": [{"type": "Rigidbody", "useGravity": false, "isKinematic": true}]},
    {"name": "Model_Trailer", "components": [{"type": "Rigidbody", "useGravity": false}]},
    {"name": "cont2"},
    {"name": "Box1", "tag": "pickCont", "position": [3, 5, 1], "components": [{"type": "BoxCollider"}]},
    {"name": "Box2", "tag": "pickCont", "position": [6, 5, 1], "components": [{"type": "BoxCollider"}]},
    {"name": "Box3", "tag": "pickCont", "position": [9, 5, 1], "components": [{"type": "BoxCollider"}]})";

bool near(const Vector3& a, const Vector3& b) {
    return engine::distance(a, b) < 1e-3f;
}

void hook(VehicleStage& s, const char* box) {
    s.enter(s.find(box), s.find("huk"));
}

// Does not check that the box is on the hook, so a test can send in one that was never picked up;
// the outcome then depends on the lock.
void drop(VehicleStage& s, const char* box) {
    s.enter(s.find(box), s.find("showCont"));
}

// The lock lives in the drop zone although hooking sets it. The component is dereferenced
// unchecked, so use this with kCrane, where showCont has a dropContainer.
bool locked(VehicleStage& s) {
    return s.path("showCont")->getComponent<firebell::dropContainer>()->oneByOne;
}

// Takes the lock through a full cycle: held by Box1, refusing Box2 without moving it, freed by the
// drop, then open to Box2. Level 1 frees the hook at once, so no time is advanced.
TEST(Hook, HoldsOneContainerUntilItsDropEnds) {
    VehicleStage s;
    s.start(1, kCrane);
    hook(s, "Box1");
    EXPECT_TRUE(locked(s));
    EXPECT_EQ(s.find("Box1")->parent(), s.find("huk"));
    // Box1 starts at x 3 and huk at x 0, so keeping the world position would leave a local x of 3;
    // -0.16 shows that level 1 sets it anew.
    EXPECT_NEAR(s.find("Box1")->transform().localPosition().x, -0.16f, 1e-4f);
    EXPECT_TRUE(s.active("HookCol")) << "the first straightening hooking shows col";

    hook(s, "Box2");
    EXPECT_EQ(s.find("Box2")->parent(), nullptr) << "the hook is taken";
    EXPECT_EQ(s.find("Box2")->transform().position(), Vector3(6, 5, 1));

    drop(s, "Box1");
    EXPECT_FALSE(locked(s));
    hook(s, "Box2");
    EXPECT_EQ(s.find("Box2")->parent(), s.find("huk"));
}

// Without its tag Box1 is refused and the lock stays open. Box2 still has its tag, yet its drop is
// ignored, because the zone wants something hooked first.
TEST(Hook, IgnoresUntaggedBodiesAndDropsWithNothingHooked) {
    VehicleStage s;
    s.start(1, kCrane);
    s.find("Box1")->setTag("Untagged");
    hook(s, "Box1");
    EXPECT_FALSE(locked(s));
    drop(s, "Box2");
    EXPECT_EQ(s.logged("count1"), 0);
    EXPECT_EQ(s.game().countContainers, 0);
}

TEST(Drop, InALevelWithoutATableDestroysTheContainerAndFreesTheHook) {
    VehicleStage s;
    s.start(2, kCrane);
    hook(s, "Box1");
    EXPECT_EQ(s.find("Box1")->transform().localPosition().x, 3) << "level 2 does not straighten";
    drop(s, "Box1");
    // A frame runs before the lookup, so the test does not require the box to vanish inside the
    // drop call.
    s.frames(1);
    EXPECT_EQ(s.find("Box1"), nullptr);
    EXPECT_FALSE(locked(s));
    EXPECT_EQ(s.game().countContainers, 0);
    EXPECT_FALSE(s.won());
    EXPECT_EQ(s.logged("count1"), 1);
}

// A row of either drop table. The two tests read drops differently: FirstDrop runs that many
// cycles, while SecondDrop takes 2 as a request for an extra cycle ahead of its own.
struct DropCase {
    const char* label;
    int level;
    // Hook-and-drop cycles before the checks (containers Box1, Box2, ...).
    int drops;
    double after;  // seconds after the last drop
    std::function<void(VehicleStage&)> check;
};

// Found by gtest through argument-dependent lookup, so it has to stay in the namespace of
// DropCase; failures then show the label instead of raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.label;
}

// Pairs of rows bracket a wait: level 3 is unfinished at 1.4 s and complete at 1.6, and level 7
// hands over between 1.9 and 2.1. If a wait changes, both rows of its pair need new times.
const std::vector<DropCase> kFirstDrops = {
    {"level 1 completes at once", 1, 1, 0,
     [](VehicleStage& s) {
         EXPECT_EQ(s.logged("count3"), 1);
         EXPECT_TRUE(s.active("Conts/C0") && s.active("Conts/C1"));
         EXPECT_TRUE(near(s.local("showCont"), {68.91589f, 33.01384f, 159.9731f}));
         EXPECT_NEAR(s.localEuler("showCont").y, 270, 1e-2);
         EXPECT_TRUE(s.active("DrivingCam"));
         EXPECT_TRUE(s.won()) << "no wait before the completion";
         EXPECT_EQ(s.game().objName, "cont2");
     }},
    {"level 1 slides the crane buttons out", 1, 1, 1.05,
     [](VehicleStage& s) {
         EXPECT_NEAR(s.local("btn1").x, -8, 1e-4);
         EXPECT_NEAR(s.local("btn2").x, -8, 1e-4);
         EXPECT_NEAR(s.local("btn3").x, 8, 1e-4);
         EXPECT_NEAR(s.local("btn4").x, 8, 1e-4);
     }},
    {"level 3 before its wait ends", 3, 1, 1.4,
     [](VehicleStage& s) {
         EXPECT_TRUE(near(s.local("showCont"), {73.84f, 31.69f, 162.19f}));
         EXPECT_TRUE(near(s.local("Model_Trucks_Flatbed"), {66.44f, 32.64f, 165.6f}));
         EXPECT_NEAR(s.localEuler("Model_Trucks_Flatbed").y, 180, 1e-2);
         EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed"));
         // Quaternions q and -q are the same rotation, so the sign is dropped. The dot product is
         // the cosine of half the angle between them: above 0.9999 means less than about 1.6
         // degrees apart.
         EXPECT_GT(std::abs(glm::dot(s.path("Excavator1")->transform().localRotation(),
                                     engine::eulerToQuaternion({-90, 0, 0}))),
                   0.9999f);
         EXPECT_NEAR(s.path("tRod")->transform().localScale().y, 0.1f, 1e-4);
         EXPECT_NEAR(s.local("tRod").z, 3.037f, 1e-4);
         EXPECT_NEAR(s.local("huk").z, 2.917f, 1e-4);
         EXPECT_TRUE(s.active("Arrows/A2"));
         EXPECT_FALSE(s.active("Arrows/A1"));
         EXPECT_TRUE(s.active("Conts/C2"));
         EXPECT_TRUE(s.active("CraneCam"));
         EXPECT_FALSE(s.won());
         // The hook stays taken through the wait, which is what lets another box entering the zone
         // in that time count as a second drop.
         EXPECT_TRUE(locked(s));
     }},
    {"level 3 after its wait", 3, 1, 1.6,
     [](VehicleStage& s) {
         EXPECT_FALSE(s.active("CraneCam"));
         EXPECT_TRUE(s.active("DrivingCam"));
         EXPECT_TRUE(s.won());
         EXPECT_FALSE(locked(s));
     }},
    {"level 7 before the hand-over", 7, 1, 1.9,
     [](VehicleStage& s) {
         EXPECT_TRUE(s.active("Conts/C2") && s.active("Conts/C3"));
         EXPECT_FALSE(s.active("Arrows/A3"));
         EXPECT_TRUE(s.active("DrivingCam"));
         EXPECT_FALSE(s.active("Levels/L3"));
         EXPECT_TRUE(s.active("Levels/L4"));
         EXPECT_TRUE(s.active("Model_Trucks_Flatbed"));
         EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed2"));
     }},
    {"level 7 hands over to the third truck", 7, 1, 2.1,
     [](VehicleStage& s) {
         EXPECT_FALSE(s.kinematic("Model_Trucks_Flatbed2"));
         EXPECT_TRUE(near(s.local("Model_Trucks_Flatbed2"), {319, 31, 788.8f}));
         EXPECT_FALSE(s.active("Model_Trucks_Flatbed"));
         EXPECT_EQ(s.game().objName, "pointer");
         EXPECT_FALSE(s.won());
         EXPECT_FALSE(locked(s));
     }},
    {"level 8 first container", 8, 1, 0,
     [](VehicleStage& s) {
         EXPECT_EQ(s.logged("error"), 1);
         EXPECT_TRUE(s.active("Conts/C0") && s.active("Conts/C1"));
         EXPECT_TRUE(near(s.local("Model_Trucks_Flatbed1"), {58.86f, 33.59f, 150.35f}));
         EXPECT_TRUE(near(s.local("showCont"), {51.9f, 31.69f, 162.19f}));
         EXPECT_TRUE(near(s.local("DeliveryPoint"), {100, 31.06f, 798.9f}));
         EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed"));
         EXPECT_EQ(s.game().objName, "DeliveryPoint");
         EXPECT_FALSE(locked(s));
     }},
    {"level 8 second container", 8, 2, 2.1,
     [](VehicleStage& s) {
         EXPECT_EQ(s.logged("error1"), 1);
         EXPECT_FALSE(s.active("Model_Trucks_Flatbed"));
         EXPECT_FALSE(s.active("Model_Trucks_Flatbed1"));
         EXPECT_TRUE(near(s.local("Model_Trucks_Flatbed2"), {319, 31, 788.8f}));
         EXPECT_EQ(s.game().eighthlevelCounter1, 0);
         EXPECT_EQ(s.game().objName, "pointer");
     }},
};

class FirstDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(FirstDrop, PlaysTheLevelsRow) {
    const DropCase& c = GetParam();
    VehicleStage s;
    s.start(c.level, kCrane);
    const char* boxes[] = {"Box1", "Box2", "Box3"};
    for (int i = 0; i < c.drops; ++i) {
        // Lets the previous drop's wait run out, since a box arriving sooner could count as a
        // second drop. No pause follows the last drop, so the row's time is measured from there.
        if (i > 0) s.advance(2.5);
        hook(s, boxes[i]);
        drop(s, boxes[i]);
    }
    s.advance(c.after);
    c.check(s);
}

// Labels hold spaces, which gtest does not accept in test names, so caseName converts them. Two
// labels must not convert to the same name within a suite.
INSTANTIATE_TEST_SUITE_P(Table, FirstDrop, ::testing::ValuesIn(kFirstDrops), [](const auto& info) {
    return engine::testing::caseName(info.param.label);
});

// A second container reaching the zone while the first drop waits runs the second-drop row.
const std::vector<DropCase> kSecondDrops = {
    {"level 3 completes and shows the last container", 3, 1, 0,
     [](VehicleStage& s) {
         EXPECT_FALSE(s.active("Arrows/A3"));
         EXPECT_TRUE(s.active("Conts/C3"));
         EXPECT_TRUE(s.active("DrivingCam"));
         EXPECT_FALSE(s.active("CraneCam"));
         EXPECT_TRUE(s.won());
     }},
    {"level 7 only slides the buttons", 7, 1, 1.05,
     [](VehicleStage& s) {
         // This is 0.5 + 1.05 = 1.55 s and one frame after the first drop, so the hand-over near 2
         // s, which sets objName to "pointer", has not come yet.
         EXPECT_EQ(s.game().objName, "Model_Trucks_Flatbed");
         EXPECT_NEAR(s.local("btn1").x, -8, 1e-4);
         EXPECT_FALSE(s.won());
     }},
    {"level 8 counts its second drops", 8, 2, 0,
     [](VehicleStage& s) {
         EXPECT_EQ(s.game().eighthlevelCounter2, 1);
         // The extra Box3 cycle logs the first. Box1 is then the second container, which logs
         // error1, and Box2's second drop logs error again.
         EXPECT_EQ(s.logged("error"), 2) << "one from the first container's drop";
     }},
};

class SecondDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(SecondDrop, PlaysTheLevelsRowAndFreesTheHook) {
    const DropCase& c = GetParam();
    VehicleStage s;
    s.start(c.level, kCrane);
    // Level 8 frees the hook at once after its first container, leaving no wait for a second drop
    // to fall into. Using up Box3 first makes Box1 the second container, whose drop does wait.
    if (c.drops == 2) {
        hook(s, "Box3");
        drop(s, "Box3");
    }
    hook(s, "Box1");
    drop(s, "Box1");
    s.advance(0.5);
    // Box2 is never hooked: the lock still held for Box1 admits it, where the same call on a free
    // hook is ignored.
    drop(s, "Box2");
    EXPECT_EQ(s.logged("count2"), 1);
    EXPECT_FALSE(locked(s));
    EXPECT_EQ(s.game().countContainers, 0);
    s.frames(1);
    EXPECT_EQ(s.find("Box2"), nullptr);
    s.advance(c.after);
    c.check(s);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondDrop, ::testing::ValuesIn(kSecondDrops),
                         [](const auto& info) {
                             return engine::testing::caseName(info.param.label);
                         });

// Either drop can complete level 3: the second does so at 1 s, while the first one's wait still
// runs out near 1.5 s and must not complete it again.
TEST(Drop, Level3CompletesOnceWhenTheSecondDropComesInsideTheWait) {
    VehicleStage s;
    s.start(3, kCrane);
    hook(s, "Box1");
    drop(s, "Box1");
    s.advance(1);
    drop(s, "Box2");
    EXPECT_TRUE(s.won());
    // The second drop has already switched this camera on. Turning it off by hand makes the later
    // switch visible, 1 + 0.6 = 1.6 s after the first drop.
    s.path("DrivingCam")->setActive(false);
    s.advance(0.6);
    EXPECT_TRUE(s.active("DrivingCam")) << "the first drop's wait still switches the cameras";
    EXPECT_EQ(s.logged("hghgfg"), 1) << "the goal check ran once";
    s.advance(0.5);
    EXPECT_NEAR(s.local("btn4").x, 8, 1e-4);
}

TEST(Drop, Level6DropsTheFlatbedThenFreesTheTrailer) {
    VehicleStage s;
    s.start(6, kCrane);
    hook(s, "Box1");
    drop(s, "Box1");
    EXPECT_TRUE(s.active("Conts/C0") && s.active("Conts/C1"));
    EXPECT_FALSE(s.active("cont2"));
    EXPECT_TRUE(near(s.local("Model_Trucks_Flatbed1"), {49.53f, 33.42f, 138}));
    EXPECT_TRUE(near(s.local("PakingPoint"), {100, 31.06f, 798.9f}));
    EXPECT_EQ(s.game().objName, "PakingPoint");
    EXPECT_TRUE(s.kinematic("Model_Trailer"));
    EXPECT_TRUE(s.kinematic("Model_Trucks_Flatbed"));

    // Samples at 0.45, 0.55 and 1.05 s. The trailer is still held at 0.55, when the flatbed is
    // already gone, so hiding the one and releasing the other are separate steps in that order.
    s.advance(0.45);
    EXPECT_TRUE(s.active("Model_Trucks_Flatbed"));
    s.advance(0.1);
    EXPECT_FALSE(s.active("Model_Trucks_Flatbed"));
    EXPECT_TRUE(s.kinematic("Model_Trailer"));
    s.advance(0.5);
    EXPECT_FALSE(s.kinematic("Model_Trailer"));
    EXPECT_FALSE(locked(s));
    EXPECT_FALSE(s.won());
}

// No box is involved: the hint follows from Excavator1's angle during ordinary frames. Level 2
// runs second, so a saved value carried over from the level 1 stage would fail here too.
TEST(Drop, CraneSlewedOverTheTruckSetsTheHintOnceAndOnlyInLevel1) {
    for (int level : {1, 2}) {
        VehicleStage s;
        s.start(level, kCrane);
        s.find("Excavator1")->transform().setEulerAngles({0, 0, -60});
        s.frames(2);
        EXPECT_EQ(s.saved(firebell::keys::indi2), level == 1 ? 1 : 0) << "level " << level;
        EXPECT_EQ(s.game().first, level == 1);
    }
}

// Dummy holds the pose that a lifted crate takes. Rock has a collider like the crates but no tag,
// and all of them start 200 units from Fork in z, so none touches it by itself.
constexpr const char* kLifter = R"(
    {"name": "DeliveryPoint"},
    {"name": "Lifter", "position": [10, 0, 0]},
    {"name": "Dummy", "position": [1, 2, 0], "rotation": [0, 90, 0]},
    {"name": "Fork", "position": [0, 0, 100], "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "liftContainer", "dumCont": "Dummy"}]},
    {"name": "Crate1", "position": [20, 0, -100], "tag": "liftCont", "components": [{"type": "BoxCollider"}]},
    {"name": "Crate2", "position": [40, 0, -100], "tag": "liftCont", "components": [{"type": "BoxCollider"}]},
    {"name": "Crate3", "position": [60, 0, -100], "tag": "liftCont", "components": [{"type": "BoxCollider"}]},
    {"name": "Rock", "position": [80, 0, -100], "components": [{"type": "BoxCollider"}]})";

TEST(Lift, PutsTheContainerOnTheLifterAfterTheWait) {
    VehicleStage s;
    s.start(4, kLifter);
    s.enter(s.find("Crate1"), s.find("Fork"));
    s.advance(1.4);
    EXPECT_EQ(s.find("Crate1")->parent(), nullptr);
    s.advance(0.2);
    EXPECT_EQ(s.find("Crate1")->parent(), s.find("Lifter"));
    // Lifter stands at x 10, so a world position of (1, 2, 0) would read here as (-9, 2, 0); the
    // match shows that Dummy's pose is applied as a local one.
    EXPECT_TRUE(near(s.local("Lifter/Crate1"), {1, 2, 0}));
    EXPECT_NEAR(s.localEuler("Lifter/Crate1").y, 90, 1e-2);
    EXPECT_TRUE(near(s.local("PakingPoint"), {65.8f, 34.01f, 95.42f}));
    EXPECT_EQ(s.game().objName, "PakingPoint");
    s.enter(s.colliders(), s.find("PakingPoint"));
    EXPECT_TRUE(s.won());

    s.enter(s.find("Rock"), s.find("Fork"));
    s.advance(2);
    EXPECT_EQ(s.find("Rock")->parent(), nullptr) << "not a liftable container";
}

TEST(Lift, Level5AlternatesTheDeliveryPointAndTheParkingGoal) {
    VehicleStage s;
    s.start(5, kLifter);
    const Vector3 delivery{74.66f, 34.01f, 95.42f};
    const Vector3 parking{71.48f, 34.01f, 95.42f};
    s.enter(s.find("Crate1"), s.find("Fork"));
    s.advance(1.6);
    EXPECT_TRUE(near(s.local("DeliveryPoint"), delivery));
    EXPECT_FALSE(near(s.local("PakingPoint"), parking));
    EXPECT_FALSE(s.game().parkingGoalOpen) << "one more container to lift";
    EXPECT_NEAR(s.path("DeliveryPoint")->transform().eulerAngles().x, 90, 1e-2);

    // Moved away by hand so that the second lift, which has to place the parking goal alone, is
    // caught if it places the delivery point too.
    s.path("DeliveryPoint")->transform().setLocalPosition({0, 0, 0});
    s.enter(s.find("Crate2"), s.find("Fork"));
    s.advance(1.6);
    EXPECT_TRUE(near(s.local("PakingPoint"), parking));
    EXPECT_EQ(s.local("DeliveryPoint"), Vector3(0, 0, 0));
    // Back at zero, the count makes the third lift act like the first and place the delivery
    // point.
    EXPECT_EQ(s.game().countCont, 0);

    s.enter(s.find("Crate3"), s.find("Fork"));
    s.advance(1.6);
    EXPECT_TRUE(near(s.local("DeliveryPoint"), delivery));
}

}  // namespace
