// The runner's pony: the stumble rules over the four obstacle tags, health running out, the
// respawn pose, the stuck turn, the jump's cool-down, swipes, lane changes, and the turning
// obstacles.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "game/modes/race/player_handler.h"
#include "game/modes/race/runner_lanes.h"
#include "game/modes/race/swipe.h"
#include "tests/game/race/race_stage.h"

namespace {

using engine::Vector3;
using firebell::testing::RaceStage;

// Puts an obstacle with the given tag at z 50, away from the start, so that a test reports the
// contact itself. The checkpoint sits in a moved parent: its world point is (10, 2, 5) + (1, 0, 0)
// = (11, 2, 5), which its local position would miss.
std::string obstacle(const std::string& tag) {
    return R"({"name": "Obstacle", "tag": ")" + tag +
           R"(", "position": [0, 0, 50], "components": [{"type": "BoxCollider"}]},
              {"name": "Checks", "position": [10, 2, 5], "children": [
                  {"name": "cp", "tag": "checkPoint", "position": [1, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]}]})";
}

float health(RaceStage& s) {
    return s.game().poniHealth;
}

bool stumbling(RaceStage& s) {
    return s.pony()->getComponent<engine::Animator>()->getBool("death");
}

TEST(Stumble, FollowsTheObstaclesTag) {
    enum Contact { Hit, Enter };
    struct Case {
        const char* tag;
        Contact contact;
        bool stumbles;
        float healthAfter;
        bool throttleLetGo;
        bool respawns;
    };
    // A costly tag takes 0.35 off the full health: 1 - 0.35 = 0.65. The two wall tags respawn the
    // pony, the two enemy tags leave it on its way. For Enemy2 the kind of contact matters: a
    // solid hit keeps the throttle, while an enter event lets it go.
    const std::vector<Case> cases = {
        {"sideWall", Hit, true, 0.65f, true, true}, {"sideWall", Enter, true, 0.65f, true, true},
        {"sideWall1", Hit, true, 1, true, true},    {"sideWall1", Enter, true, 1, true, true},
        {"Enemy1", Hit, true, 0.65f, true, false},  {"Enemy1", Enter, true, 0.65f, true, false},
        {"Enemy2", Hit, true, 1, false, false},     {"Enemy2", Enter, true, 1, true, false},
        {"terrain", Hit, false, 1, false, false},   {"Untagged", Enter, false, 1, false, false},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.tag) + (c.contact == Hit ? " hit" : " entered");
        RaceStage s;
        s.start(4, obstacle(c.tag));
        s.play();
        s.enter(s.pony(), s.find("cp"));
        ASSERT_TRUE(s.throttle());
        if (c.contact == Hit)
            s.collide(s.pony(), s.find("Obstacle"));
        else
            s.enter(s.pony(), s.find("Obstacle"));
        EXPECT_EQ(stumbling(s), c.stumbles) << label;
        EXPECT_FLOAT_EQ(health(s), c.healthAfter) << label;
        EXPECT_EQ(!s.throttle(), c.throttleLetGo) << label;
        s.advance(1.1);
        EXPECT_FALSE(stumbling(s)) << label;
        EXPECT_TRUE(s.throttle()) << label << ": the pause ends with the throttle on";
        const Vector3 at = s.pony()->transform().position();
        // The checkpoint with the respawn's lift of 1.5 is (11, 3.5, 5). A pony that was not sent
        // back runs on near x 0 and close to the ground, so it meets neither bound.
        EXPECT_EQ(at.y > 3 && at.x > 10, c.respawns) << label;
        EXPECT_EQ(s.logged("playParticles"), c.stumbles ? 1 : 0) << label;
    }
}

// Health goes 1, 0.65, 0.3 and then 0.3 - 0.35 = -0.05. At 0.3 the pony still runs; once below
// zero the level has failed.
TEST(Stumble, IgnoresHitsWhileStumblingAndFailsAtTheThirdCostlyHit) {
    RaceStage s;
    s.game().poniHealth = -0.5f;  // left from an earlier run: the level start restores it
    s.start(4, obstacle("sideWall"));
    EXPECT_FLOAT_EQ(health(s), 1);
    s.play();
    const auto hit = [&] { s.collide(s.pony(), s.find("Obstacle")); };
    hit();
    s.advance(0.5);
    hit();
    EXPECT_FLOAT_EQ(health(s), 0.65f) << "a hit during the stumble";
    // Now 1.1 s after the first hit, the stumble is over. The ignored hit at 0.5 s must not have
    // begun it anew, or the next one could come too early and cost nothing.
    s.advance(0.6);
    hit();
    EXPECT_FLOAT_EQ(health(s), 0.3f);
    EXPECT_FALSE(s.track().crashed);
    s.advance(1.1);
    hit();
    EXPECT_TRUE(s.track().crashed);
    EXPECT_TRUE(s.track().gameOver);
}

TEST(Respawn, PutsThePonyUprightAboveTheLastCheckpointOrItsStart) {
    RaceStage s;
    s.game().respawnPos = {-50, 0, -50};  // as an earlier level leaves it
    s.start(4, obstacle("sideWall1"));
    auto& handler = *s.pony()->getComponent<firebell::playerhandler>();
    engine::Transform& pony = s.pony()->transform();
    pony.setPosition({7, 0, 7});
    handler.respawnPlayer();
    EXPECT_NEAR(glm::distance(pony.position(), Vector3(0, 1.5f, 0)), 0, 1e-4)
        << "before any checkpoint: where the level began";
    s.enter(s.pony(), s.find("cp"));
    // Turned about all three axes: the respawn has to clear pitch and roll, here 20 and 10, but
    // keep the yaw of 90, so that the pony goes on in the direction it was heading.
    pony.setEulerAngles({20, 90, 10});
    handler.respawnPlayer();
    EXPECT_NEAR(glm::distance(pony.position(), Vector3(11, 3.5f, 5)), 0, 1e-4)
        << "the checkpoint's world point";
    const Vector3 euler = pony.eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.y, 90, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
    EXPECT_TRUE(s.find("respawn")->getComponent<engine::AudioSource>()->isPlaying());
}

// The turn needs a pony that has run and then stood for about 2 s. The second stage is there
// because its pony must not have run at all.
TEST(StuckCheck, TurnsAPonyThatStoppedButNotOneThatNeverRan) {
    RaceStage s;
    s.start(4);
    auto& vehicle = *s.pony()->getComponent<engine::VehicleController>();
    s.advance(3);
    EXPECT_NEAR(s.pony()->transform().position().z, 0, 1e-4) << "no running in the briefing";
    s.play();
    s.advance(1);
    EXPECT_GT(s.pony()->transform().position().z, 2) << "play begins with the throttle on";
    vehicle.disableControl();
    vehicle.stopNow();
    s.advance(2.05);
    // Exactly one turn; a second within the 2.05 s would read 60.
    EXPECT_NEAR(s.pony()->transform().eulerAngles().y, 30, 1e-3);
    EXPECT_FALSE(s.throttle());
    s.advance(1);
    EXPECT_TRUE(s.throttle());

    RaceStage idle;
    idle.start(4);
    idle.pony()->getComponent<engine::VehicleController>()->disableControl();
    idle.play();
    idle.advance(5);
    EXPECT_NEAR(idle.pony()->transform().eulerAngles().y, 0, 1e-3);
}

// Taps come at about 0, 1.3 and 1.6 s. The sound is the sign of an accepted jump, so it is
// silenced by hand after the first.
TEST(Jump, LiftsThePonyAtMostOnceInOneAndAHalfSeconds) {
    RaceStage s;
    s.start(4);
    s.play();
    auto& sound = *s.find("jumpSound")->getComponent<engine::AudioSource>();
    auto& body = *s.pony()->getComponent<engine::Rigidbody>();
    s.input().tap("Space");
    s.frames(1);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_GT(body.velocity().y, 5);
    sound.stop();
    s.advance(1.3);
    s.input().tap("Space");
    s.frames(1);
    EXPECT_FALSE(sound.isPlaying()) << "within the cool-down";
    // This makes 1.6 s since the first jump. If the refused tap had restarted the cool-down, the
    // next one would be refused too.
    s.advance(0.3);
    s.input().tap("Space");
    s.frames(1);
    EXPECT_TRUE(sound.isPlaying());
}

// Each drag is played by finger and by mouse on a fresh stage, and is never released: the swipe
// has to be reported while it is still held.
TEST(Swipe, UpMeansMoreThan100PixelsAndNoMoreSidewaysThanUp) {
    struct Case {
        float dx, dy;
        bool up;
        int side;
    };
    // The 100 pixels are the length of the drag: (80, 80) is 113 long and passes, though neither
    // part reaches 100. An even split counts as vertical, so (-80, -80), being downward, is
    // nothing, while (81, 80) tips to the right. Exactly 100 is too short.
    const std::vector<Case> cases = {
        {0, 100, false, 0},   {0, 101, true, 0},     {80, 80, true, 0},  {-80, 80, true, 0},
        {81, 80, false, 1},   {0, -150, false, 0},   {150, 0, false, 1}, {30, 200, true, 0},
        {-150, 0, false, -1}, {-90, -60, false, -1}, {100, 0, false, 0}, {-80, -80, false, 0},
    };
    for (bool mouse : {false, true})
        for (const Case& c : cases) {
            RaceStage s;
            s.start(4, R"({"name": "Swiper", "components": [{"type": "Swipe"}]})");
            auto& swipe = *s.find("Swiper")->getComponent<firebell::Swipe>();
            engine::Input& in = s.input();
            const engine::Vector2 from{400, 300};
            if (mouse) {
                in.moveMouse(from);
                in.mouseDown(0);
            } else {
                in.beginTouch(0, from);
            }
            s.frames(1);
            bool seen = false;
            int side = 0;
            for (int step = 1; step <= 4; ++step) {
                // Quarter steps, one per frame: (0, 101) moves 25.25 at a time and passes 100 at
                // the last step, so the length has to be measured from where the press began.
                const engine::Vector2 to = from + engine::Vector2(c.dx, c.dy) * (step / 4.0f);
                mouse ? in.moveMouse(to) : in.moveTouch(0, to);
                s.frames(1);
                seen = seen || swipe.SwipeUp();
                side = side != 0 ? side : swipe.SwipeSide();
            }
            EXPECT_EQ(seen, c.up) << (mouse ? "mouse " : "touch ") << c.dx << "," << c.dy;
            EXPECT_EQ(side, c.side) << (mouse ? "mouse " : "touch ") << c.dx << "," << c.dy;
        }
}

// A course running along the pony's heading (+z) with three lanes 4 wide, the pony in the middle
// one, and a steering pad held by the key E; the pony steers itself, moved on its transform.
constexpr const char* kLanes =
    R"({"name": "Course", "position": [0, 0, 100], "rotation": [0, -90, 0]},
       {"name": "Swiper", "components": [{"type": "Swipe"}]},
       {"name": "padRight", "components": [{"type": "DrivePad", "role": "right", "key": "E"}]})";

void addLanes(RaceStage& s) {
    auto& lanes = s.pony()->addComponent<firebell::runnerLanes>();
    lanes.swipeControlls = s.find("Swiper")->getComponent<firebell::Swipe>();
    lanes.course = s.find("Course");
}

// Across the course, positive to the pony's right at the start.
float across(RaceStage& s, const Vector3& right) {
    return glm::dot(s.pony()->transform().position(), right);
}

TEST(Lanes, SidewaysSwipesPadsAndKeysMoveThePonyOneLaneOverUpToTheOuterOnes) {
    RaceStage s;
    s.start(4, kLanes);
    addLanes(s);
    auto& lanes = *s.pony()->getComponent<firebell::runnerLanes>();
    // Taken before the run, since the pony's own right swings round as it steers and would spoil
    // the measure.
    const Vector3 right = s.pony()->transform().right();
    s.play();
    s.advance(0.5);
    EXPECT_EQ(lanes.lane, 1) << "the lane it stands in";
    struct Step {
        const char* how;
        int side;
        float across;
    };
    // Lane centres lie at -4, 0 and 4. From the middle the pony goes to 4, stays there as it is
    // the outer lane, comes back to 0, goes to -4, stays again, and returns to 0.
    const std::vector<Step> steps = {
        {"swipe", 1, 4},   {"swipe", 1, 4}, {"key", -1, 0},
        {"swipe", -1, -4}, {"key", -1, -4}, {"pad", 1, 0},  // held throughout: one lane only
    };
    engine::Input& in = s.input();
    for (const Step& step : steps) {
        const std::string how = step.how;
        if (how == "key") {
            in.tap(step.side > 0 ? "RightArrow" : "LeftArrow");
        } else if (how == "pad") {
            // Pressed and not let go: a pad that counted anew on later frames would carry the pony
            // on to 4.
            in.press("E");
        } else {
            in.beginTouch(0, {640, 300});
            s.frames(1);
            in.moveTouch(0, {640.0f + step.side * 200.0f, 320});
            s.frames(1);
            in.endTouch(0);
        }
        s.advance(3);
        EXPECT_NEAR(across(s, right), step.across, 0.3f) << step.how << " " << step.side;
        EXPECT_NEAR(glm::dot(s.pony()->transform().forward(), Vector3(0, 0, 1)), 1, 0.01f)
            << "runs straight down its lane again";
    }
}

TEST(Lanes, LeaveTheSteeringAloneOffTheCourseAndOutOfPlay) {
    RaceStage s;
    s.start(4, kLanes);
    addLanes(s);
    auto& vehicle = *s.pony()->getComponent<engine::VehicleController>();
    // Off every lane centre (-4, 0, 4), so steering at work could not be zero, and a zero means
    // that it is idle.
    s.pony()->transform().setPosition({3, 0, 0});
    s.advance(1);
    EXPECT_EQ(vehicle.steering, 0) << "in the briefing";
    engine::GameObject& course = *s.find("Course");
    course.setActive(false);
    s.play();
    s.advance(1);
    EXPECT_EQ(vehicle.steering, 0) << "no course: a race level";
    course.setActive(true);
    s.frames(1);
    EXPECT_NE(vehicle.steering, 0);
}

TEST(MovingScript, TurnsEveryIntervalAndStartsAfreshWhenSwitchedOn) {
    RaceStage s;
    s.start(4, R"({"name": "Gate", "components": [{"type": "movingScript", "changeDirTime": 2}]})");
    engine::GameObject& gate = *s.find("Gate");
    // Half a turn may read as 180 or -180, hence the absolute value.
    const auto yaw = [&] { return std::abs(gate.transform().localEulerAngles().y); };
    s.advance(1.9);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    s.advance(0.2);
    EXPECT_NEAR(yaw(), 180, 1e-3);
    s.advance(2);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    s.advance(1);
    // This is 5.1 s in. The old schedule would turn the gate at 6 s, inside the next 1.5 s; the
    // fresh wait puts the turn 2 s after the switch.
    gate.setActive(false);
    gate.setActive(true);
    s.advance(1.5);
    EXPECT_NEAR(yaw(), 0, 1e-3) << "a fresh 2 s wait";
    s.advance(0.6);
    EXPECT_NEAR(yaw(), 180, 1e-3);
}

}  // namespace
