// Guidance markers and small effects: where each marker's loop goes and how fast things spin, the
// respawn point, the button-arrow hint, the fog, the scrolling texture and the probe refresh.
#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/media/light.h"
#include "engine/media/renderer.h"
#include "engine/testing/case_name.h"
#include "tests/game/support/game_stage.h"

namespace {

using engine::Vector3;
using firebell::testing::GameStage;

// Chooses which transform value a row checks. Positions and scales are read relative to the
// parent, angles in degrees.
enum class Read { LocalPosition, LocalScale, Euler };

// One row of the marker table: a small scene, how long to run it, and the value one object must
// have by then.
struct Loop {
    const char* label;
    // Comma-separated JSON objects without the enclosing array; the test body wraps them in
    // "objects": [...], so a row may hold one object or several.
    const char* objects;  // scene objects
    // Counted from the end of one frame, which gives the components a chance to start their loops.
    // The times are picked at turning points or at easily computed angles.
    double seconds;       // after the marker's first frame
    Read read;
    // Has to be written in the form the transform reports. A turn of -45 degrees about x must be
    // given as 315, because the numbers are compared directly and not as rotations.
    Vector3 expected;
    const char* object = "Marker";  // name or path of the object read
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Loop.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Loop& c, std::ostream* os) {
    *os << c.label;
}

// "Marker" starts at (1, 2, 3) with scale 1 and no rotation.
const std::vector<Loop> kLoops = {
    {"left arrow along x",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [
         {"type": "arrowPointLeft", "value": 5, "objectAxis": "x"}]})",
     0.8,
     Read::LocalPosition,
     {5, 2, 3}},
    {"left arrow along y",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [
         {"type": "arrowPointLeft", "value": 5, "objectAxis": "y"}]})",
     0.8,
     Read::LocalPosition,
     {1, 5, 3}},
    {"left arrow along z",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [
         {"type": "arrowPointLeft", "value": 5, "objectAxis": 2}]})",
     0.8,
     Read::LocalPosition,
     {1, 2, 5}},
    {"left arrow back at the start",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [
         {"type": "arrowPointLeft", "value": 5, "objectAxis": "z"}]})",
     1.6,
     Read::LocalPosition,
     {1, 2, 3}},
    {"right arrow",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [{"type": "arrowPointRight"}]})",
     0.8,
     Read::LocalPosition,
     {2.95f, 2, 3}},
    {"slow bob half way",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [
         {"type": "arroweffect2", "y": 4}]})",
     0.75,
     Read::LocalPosition,
     {1, 3, 3}},
    {"slow bob at its top",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [
         {"type": "arroweffect2", "y": 4}]})",
     1.5,
     Read::LocalPosition,
     {1, 4, 3}},
    {"pointed object bobbing",
     R"({"name": "Pointer", "components": [{"type": "pointArrow", "name": "Marker"}]},
        {"name": "Marker", "position": [1, 2, 3]})",
     0.8,
     Read::LocalPosition,
     {1, -15, 3}},
    {"pointed object back up, the repeated requests kept out",
     R"({"name": "Pointer", "components": [{"type": "pointArrow", "name": "Marker"}]},
        {"name": "Marker", "position": [1, 2, 3]})",
     1.6,
     Read::LocalPosition,
     {1, 2, 3}},
    {"pulse at its smallest",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [{"type": "scaleArrow"}]})",
     0.5,
     Read::LocalScale,
     {0.025f, 0.025f, 1}},
    {"pulse back to full size",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [{"type": "scaleArrow"}]})",
     1,
     Read::LocalScale,
     {1, 1, 1}},
    {"loop rotation about x at 10 degrees a second",
     R"({"name": "Marker", "position": [1, 2, 3], "components": [{"type": "LoopRotate"}]})",
     4.5,
     Read::Euler,
     {315, 0, 0}},
    {"loop rotation of poniRotCam about y",
     R"({"name": "Marker", "position": [1, 2, 3], "children": [
         {"name": "poniRotCam", "components": [{"type": "LoopRotate"}]}]})",
     9,
     Read::Euler,
     {0, 270, 0},
     "Marker/poniRotCam"},
    {"stop sign at 100 degrees a second",
     R"({"name": "Spinner", "components": [{"type": "rotateStop"}]},
        {"name": "Marker", "position": [1, 2, 3], "children": [{"name": "Stop 3D"}]})",
     0.9,
     Read::Euler,
     {0, 90, 0},
     "Marker/Stop 3D"},
};

class MarkerLoops : public ::testing::TestWithParam<Loop> {};

// Loads the row's scene on a fresh stage, runs it and measures the distance from the expected
// value. For example, the slow bob climbs from y 2 to 4 in 1.5 s, so it passes 3 at 0.75 s; a loop
// rotation of -10 degrees a second reaches -45 after 4.5 s, reported as 315; the stop sign turns
// 100 * 0.9 = 90 degrees.
TEST_P(MarkerLoops, ReachWhereTheyShould) {
    const Loop& c = GetParam();
    GameStage stage;
    ASSERT_TRUE(stage.load(std::string(R"({"objects": [)") + c.objects + "]}"));
    stage.frames(1);
    stage.advance(c.seconds);
    engine::GameObject* marker = stage.find(c.object);
    // Has to be fatal, as the marker is dereferenced right after. A mistyped object path in the
    // table ends here with its name.
    ASSERT_NE(marker, nullptr) << c.object;
    Vector3 got{};
    switch (c.read) {
        case Read::LocalPosition:
            got = marker->transform().localPosition();
            break;
        case Read::LocalScale:
            got = marker->transform().localScale();
            break;
        case Read::Euler:
            got = marker->transform().eulerAngles();
            break;
    }
    // The tolerance allows for rounding and for frames that do not land exactly on the requested
    // time.
    EXPECT_LT(engine::distance(got, c.expected), 0.01f)
        << engine::toString(got) << " for " << engine::toString(c.expected);
}

// GoogleTest needs test names that are unique and free of spaces and punctuation, so two labels
// must not become the same name once caseName has converted them.
INSTANTIATE_TEST_SUITE_P(Table, MarkerLoops, ::testing::ValuesIn(kLoops), [](const auto& info) {
    return engine::testing::caseName(info.param.label);
});

TEST(RotateScript, TurnsAboutItsOwnZAt180DegreesASecond) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [{"name": "Fan", "rotation": [90, 0, 0],
        "components": [{"type": "RotateScript"}]}]})"));
    stage.advance(0.5);
    engine::Transform& fan = stage.find("Fan")->transform();
    // Uses the time that has really run, which can differ slightly from 0.5 s because time
    // advances in whole frames. At exactly 0.5 s the turn would be 90 degrees.
    const double turned = 180 * stage.runtime().time().time;
    // Its own z: the tilt about x stays, the turn is about the tilted axis.
    const Vector3 expected =
        engine::quaternionToEuler(engine::eulerToQuaternion({90, 0, 0}) *
                                  engine::eulerToQuaternion({0, 0, static_cast<float>(turned)}));
    // Directions are compared instead of angles, because with a tilt of 90 degrees about x several
    // sets of Euler angles describe the same rotation. Forward is the turning axis itself: it
    // checks that the tilt stays, but is the same for every amount of turn.
    EXPECT_LT(
        engine::distance(fan.forward(), engine::eulerToQuaternion(expected) * Vector3(0, 0, 1)),
        1e-3f);
    // Up is at right angles to the axis, so this is the check that measures how far the fan has
    // turned.
    EXPECT_LT(engine::distance(fan.up(), engine::eulerToQuaternion(expected) * Vector3(0, 1, 0)),
              1e-3f);
}

// Only the object whose collider entered is moved, not its root. The untagged ball comes first to
// show that entering alone is not enough.
TEST(Respawner, PutsThePlayerPartThatEnteredBackAtTheRespawnPoint) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Respawn", "position": [5, 1, 5]},
        {"name": "Pit", "components": [{"type": "BoxCollider", "isTrigger": true},
                                       {"type": "Respawner"}]},
        {"name": "Kid", "position": [20, 0, 0], "rotation": [0, 30, 0], "children": [
            {"name": "Body", "tag": "Player", "position": [0, 1, 0],
             "components": [{"type": "CapsuleCollider"}]}]},
        {"name": "Ball", "position": [30, 0, 0], "components": [{"type": "SphereCollider"}]}
    ]})"));
    stage.frames(1);
    stage.enter(stage.find("Ball"), stage.find("Pit"));
    EXPECT_EQ(stage.find("Ball")->transform().position(), Vector3(30, 0, 0)) << "not a player";

    stage.enter(stage.find("Kid/Body"), stage.find("Pit"));
    // A world position: Body starts at (20, 1, 0) under Kid and ends at the respawn point, so its
    // offset from the unmoved root changes.
    EXPECT_LT(engine::distance(stage.find("Kid/Body")->transform().position(), {5, 1, 5}), 1e-4f);
    EXPECT_EQ(stage.find("Kid")->transform().position(), Vector3(20, 0, 0)) << "the root stays";
    // The 30 degrees come from the root. The respawn point has no rotation of its own, so 0 here
    // would mean that its rotation had been copied too.
    EXPECT_NEAR(stage.find("Kid/Body")->transform().eulerAngles().y, 30, 1e-3);
}

TEST(Fog, SetsTheScenesFogColourOnItsFirstFrame) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Weather", "components": [{"type": "Fog", "fogColor": [0.8, 0.1, 0.2, 1]}]}]})"));
    stage.frames(1);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(engine::RenderSettings::of(stage.runtime()).fogColor,
              (engine::Color{0.8f, 0.1f, 0.2f, 1}));
}

TEST(Repeattex, ScrollsItsOwnRenderersTextureAndWrapsTheOffset) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "River", "components": [{"type": "Renderer"},
                                         {"type": "repeattex", "scrollSpeed": 0.5}]},
        {"name": "Bank", "components": [{"type": "Renderer"}]}]})"));
    stage.advance(3.3);
    // About 3.3 s at 0.5 a second give 1.65, which wraps to 0.65. Subtracting exactly one turn
    // below is right only while the running time stays between 2 and 4 s, so a change to the
    // advance must keep to that range.
    const double scrolled = 0.5 * stage.runtime().time().time;  // past one whole turn
    const engine::Renderer& river = *stage.find("River")->getComponent<engine::Renderer>();
    // The scene gives River no material, so a filled list shows that scrolling made one. If the
    // list is empty, -1 stands in; it cannot match the expected value, so the check fails instead
    // of reading past the end.
    const float offset = river.materials.empty() ? -1 : river.materials[0]->mainTextureOffset().y;
    EXPECT_NEAR(offset, scrolled - 1, 1e-5);
    // Bank has no scrolling component and must stay without materials, which shows that only
    // River's own renderer was touched.
    EXPECT_EQ(stage.find("Bank")->getComponent<engine::Renderer>()->materials.size(), 0u);
}

// The crate has no player tag, so its entry shows that no tag is asked for. Entering shows arrow
// 1, hides arrow 4 and leaves arrow 2 as it was; later all four are hidden and the hint object
// goes.
TEST(ShowCollider, AnyBodyShowsTheFirstArrowThenEveryArrowGoesWithTheHint) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Hint", "components": [{"type": "BoxCollider", "isTrigger": true},
                                        {"type": "showCollider"}]},
        {"name": "btnArrow1", "components": [{"type": "Renderer", "enabled": false}]},
        {"name": "btnArrow2", "components": [{"type": "Renderer"}]},
        {"name": "btnArrow3", "components": [{"type": "Renderer"}]},
        {"name": "btnArrow4", "components": [{"type": "Renderer"}]},
        {"name": "Crate", "position": [9, 0, 0], "components": [{"type": "BoxCollider"}]}
    ]})"));
    auto shown = [&](int n) {
        return stage.find("btnArrow" + std::to_string(n))
            ->getComponent<engine::Renderer>()
            ->enabled();
    };
    stage.frames(1);
    stage.enter(stage.find("Crate"), stage.find("Hint"));
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(4));
    EXPECT_TRUE(shown(2));
    stage.advance(2);
    // This comes 2 s after the first entry, and the end is checked at 2.6 s. If a second entry
    // restarted the wait, the hint would still be there 0.6 s later.
    stage.enter(stage.find("Crate"), stage.find("Hint"));  // a second entry changes nothing
    stage.advance(0.6);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(shown(n)) << n;
    EXPECT_EQ(stage.find("Hint"), nullptr);
}

// Checks 1.9 s and 2.1 s, either side of the 2 s mark. The probe without a mode is never rendered,
// and the component's object removes itself after the one pass.
TEST(BakeAllProbes, RendersTheRealtimeProbesOnceTwoSecondsInAndGoes) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Baker", "components": [{"type": "BakeAllProbes"}]},
        {"name": "Live", "components": [{"type": "ReflectionProbe", "mode": "Realtime"}]},
        {"name": "Baked", "components": [{"type": "ReflectionProbe"}]}]})"));
    auto renders = [&](const char* probe) {
        return stage.find(probe)->getComponent<engine::ReflectionProbe>()->renderCount();
    };
    stage.advance(1.9);
    EXPECT_EQ(renders("Live"), 0);
    stage.advance(0.2);
    EXPECT_EQ(renders("Live"), 1);
    EXPECT_EQ(renders("Baked"), 0);
    EXPECT_EQ(stage.find("Baker"), nullptr);
    // A further 3 s would bring at least one more render if the pass repeated every 2 s.
    stage.advance(3);
    EXPECT_EQ(renders("Live"), 1);
}

TEST(MyAnim, TheSecondEventHidesTheControllersColl) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Track", "components": [{"type": "trackGameObjects", "Coll": "Coll"}]},
        {"name": "Coll"},
        {"name": "Robot", "components": [{"type": "myAnim"}]}]})"));
    stage.frames(1);
    // The handlers are called by name, the way an animation event would reach them. front() is the
    // robot's myAnim, the one component listed for it.
    auto& events = *stage.find("Robot")->components().front();
    events.call("func1");
    EXPECT_TRUE(stage.path("Coll")->activeSelf());
    // The object hidden is the one the Track's Coll field refers to; the robot itself has no link
    // to it in the scene.
    events.call("func2");
    EXPECT_FALSE(stage.path("Coll")->activeSelf());
}

// The bar must copy the camera's orientation, not turn towards its position. The two differ
// clearly here: the camera looks mostly along x, while the bar lies mostly along z from it.
TEST(BillboardBar, LooksTheWayItsCameraLooks) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Cam", "position": [0, 5, -10], "rotation": [20, 90, 0],
         "components": [{"type": "Camera"}]},
        {"name": "Bar", "position": [3, 0, 0], "components": [
            {"type": "billboardBar", "m_Camera": "Cam"}]}]})"));
    stage.frames(1);
    const engine::Transform& cam = stage.find("Cam")->transform();
    const engine::Transform& bar = stage.find("Bar")->transform();
    EXPECT_LT(engine::distance(bar.forward(), cam.forward()), 1e-4f);
    // With forward alone the bar could still be rolled about its line of sight; up rules that out.
    EXPECT_LT(engine::distance(bar.up(), cam.up()), 1e-4f);
}

}  // namespace
