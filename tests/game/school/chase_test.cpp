// Chases: a catch's slow motion and its end, the pupil dropping as a limp body, the catch table
// deciding when the goal check runs (over levels and counts), the count starting again with the
// level, two catches inside one slow motion, and a character pacing to and fro.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/kits/mini_map.h"
#include "engine/kits/waypoint_mover.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/missions/school/animator_state_x_checker.h"
#include "game/missions/school/count_chor.h"
#include "game/missions/school/disable_ragdoll.h"
#include "tests/game/school/school_stage.h"

namespace {

using firebell::CountChor;
using firebell::testing::SchoolStage;

/// Real seconds that pass `gameSeconds` of game time at the slow motion's 0.3.
double slowed(double gameSeconds) {
    // Tests advance in real seconds: a wait of 1.5 game seconds takes 1.5 / 0.3 = 5 of them.
    return gameSeconds / 0.3;
}

struct ChaseLevel : SchoolStage {
    explicit ChaseLevel(int level) : SchoolStage("chase_level.json", level) {}
    // The pupil that runs by itself is its own catch body; the others are carried, with the body
    // two levels below the moving object.
    engine::GameObject* catchBody(const std::string& pupil) {
        return pupil == "Runner" ? path("Runner") : path(pupil + "/Holder/Catch");
    }
    CountChor& chor(const std::string& pupil) {
        return *catchBody(pupil)->getComponent<CountChor>();
    }
    // Reports the contact directly, without moving anyone, so that a catch happens at an exact
    // moment.
    void catchPupil(const std::string& pupil, const char* by = "Player/Body") {
        collide(path(by), catchBody(pupil));
    }
    engine::WaypointMover& mover(const std::string& runner) {
        return *path(runner)->getComponent<engine::WaypointMover>();
    }
    bool iconShown(const std::string& marker) {
        return engine::MapIcon::findIn(*path(marker))->visible && path(marker)->activeSelf();
    }
    // Read from the line that the goal check writes to the log, so it covers the whole life of the
    // stage.
    bool goalChecked() { return logged("hghgfg"); }
};

/// Whether every body of a limp-body model is simulated and every collider on.
bool limp(engine::GameObject& model) {
    for (auto* body : model.getComponentsInChildren<engine::Rigidbody>(true))
        if (body->isKinematic()) return false;
    for (auto* shape : model.getComponentsInChildren<engine::Collider>(true))
        if (!shape->enabled()) return false;
    return true;
}

/// Whether every body is kinematic and every collider off.
bool rigid(engine::GameObject& model) {
    // Not simply the opposite of limp: a half-switched model fails both, and one without bodies or
    // colliders would pass both.
    for (auto* body : model.getComponentsInChildren<engine::Rigidbody>(true))
        if (!body->isKinematic()) return false;
    for (auto* shape : model.getComponentsInChildren<engine::Collider>(true))
        if (shape->enabled()) return false;
    return true;
}

TEST(Chase, ACatchSlowsTheGameDropsThePupilAndStopsItsRunWhenTheSlowMotionEnds) {
    ChaseLevel level(5);
    EXPECT_TRUE(rigid(*level.path("Pupil1/Holder/Model"))) << "while it runs";
    level.advance(1);
    const float before = level.path("Pupil1")->transform().position().x;
    EXPECT_GT(before, 1.9f) << "the pupil runs along its path";

    level.catchPupil("Pupil1");
    EXPECT_TRUE(level.logged("pakr liya chor0"));
    EXPECT_FLOAT_EQ(level.timeScale(), 0.3f);
    EXPECT_EQ(level.game().countChors, 1);
    EXPECT_FALSE(level.iconShown("Pupil1/Marker"));
    EXPECT_EQ(level.chor("Pupil1").temp.get(), level.path("Pupil1/Holder/Model"));
    EXPECT_TRUE(limp(*level.path("Pupil1/Holder/Model")));
    EXPECT_TRUE(level.iconShown("Pupil2/Marker"));

    // 4.9 real seconds are 1.47 of the 1.5 game seconds, just short of the end. The 0.2 further
    // down steps past it, so the two groups of checks pin the length.
    level.advance(slowed(1.5) - 0.1);
    EXPECT_FLOAT_EQ(level.timeScale(), 0.3f);
    EXPECT_TRUE(level.mover("Pupil1").moving()) << "it runs on until the slow motion ends";
    EXPECT_GT(level.path("Pupil1")->transform().position().x, before + 0.9f);
    EXPECT_LT(level.path("Pupil1/Holder/Model")->transform().position().y, 1)
        << "the limp body fell";

    level.advance(0.2);
    EXPECT_FLOAT_EQ(level.timeScale(), 1);
    EXPECT_FALSE(level.mover("Pupil1").moving());
    // Lying on its side along the way it ran (+x: a yaw of 90), whatever its height.
    const engine::Quaternion lying = engine::eulerToQuaternion({0, 90, -90});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(level.path("Pupil1")->transform().localRotation(), lying)), 1,
                1e-4f);
    EXPECT_TRUE(level.mover("Pupil2").moving());
}

// Here the mover and the catch body sit on one object, and the end comes sooner than the 1.5 s of
// a carried pupil: 1 / 0.3 = 3.33 real seconds, bracketed by checks at 3.23 and 3.43.
TEST(Chase, ThePupilThatRunsByItselfStopsAfterOneSecondOfGameTime) {
    ChaseLevel level(3);
    // Taken before the catch, to show that this pupil is not laid on its side as a carried one is.
    const engine::Quaternion heading = level.path("Runner")->transform().localRotation();
    level.catchPupil("Runner");
    EXPECT_FALSE(level.path("Runner/Marker")->activeSelf());
    EXPECT_FALSE(engine::MapIcon::findIn(*level.path("Runner/Marker"))->visible);
    level.advance(slowed(1) - 0.1);
    EXPECT_FLOAT_EQ(level.timeScale(), 0.3f);
    EXPECT_TRUE(level.mover("Runner").moving());
    level.advance(0.2);
    EXPECT_FLOAT_EQ(level.timeScale(), 1);
    EXPECT_FALSE(level.mover("Runner").moving());
    EXPECT_NEAR(std::abs(glm::dot(level.path("Runner")->transform().localRotation(), heading)), 1,
                1e-4f)
        << "it stays upright";
}

TEST(Chase, OnlyTheFirstTouchOfABodyTaggedPlayerCatches) {
    ChaseLevel level(5);
    level.catchPupil("Pupil1", "Player/Hand");  // the player's, but its own tag is not "Player"
    level.catchPupil("Pupil1", "Stranger");
    EXPECT_EQ(level.game().countChors, 0);
    EXPECT_FLOAT_EQ(level.timeScale(), 1);

    level.catchPupil("Pupil1");
    level.catchPupil("Pupil1");
    EXPECT_EQ(level.game().countChors, 1);
    EXPECT_EQ(level.timesLogged("pakr liya chor0"), 1);
    // The number in the line is the count before the catch, so a second accepted touch would have
    // written 1.
    EXPECT_FALSE(level.logged("pakr liya chor1"));
}

TEST(Chase, TheCatchTableDecidesWhichCatchRunsTheGoalCheck) {
    struct Case {
        int level;
        int caughtBefore;
        bool checks;
    };
    // The check runs at one exact count per level: the second catch on levels 1 to 4, the third on
    // 5 to 7, the fourth on 8. One too many does not run it, as (4, 2) and (7, 3) show, and levels
    // 9 and 11 have no such count among those tried.
    const std::vector<Case> cases = {
        {1, 0, false}, {1, 1, true},  {2, 1, true},  {3, 1, true},   {4, 1, true},  {4, 2, false},
        {5, 1, false}, {5, 2, true},  {6, 2, true},  {7, 2, true},   {7, 3, false}, {8, 2, false},
        {8, 3, true},  {9, 0, false}, {9, 1, false}, {11, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " after " +
                     std::to_string(c.caughtBefore) + " catches");
        ChaseLevel level(c.level);
        // Set once the stage is built, because the level start puts the count back to 0. The
        // earlier catches then need not be played.
        level.game().countChors = c.caughtBefore;
        // Level 3 expects the pupil that runs by itself, the other levels the carried layout.
        level.catchPupil(c.level == 3 ? "Runner" : "Pupil1");
        EXPECT_EQ(level.goalChecked(), c.checks);
        EXPECT_EQ(level.won(), c.checks) << "the checked goal counts as met";
    }
}

TEST(Chase, LevelFiveWinsAtTheThirdCatchOnceAndAgainWhenPlayedAgain) {
    ChaseLevel level(5);
    for (int replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE(replay ? "played again" : "first play");
        if (replay) {
            // Loaded into the same stage, so that the game's state and the log carry over from the
            // first play and the level start has something to reset.
            ASSERT_TRUE(
                level.loadFile(std::string(FIREBELL_SCHOOL_FIXTURES) + "/chase_level.json"));
            level.frames(1);
            EXPECT_EQ(level.game().countChors, 0) << "the level start sets the count back";
        }
        // The log spans both plays, so new checks are counted from this baseline.
        const int checksBefore = level.timesLogged("hghgfg");
        // No time passes between the four catches, so their slow motions overlap completely.
        level.catchPupil("Pupil1");
        level.catchPupil("Pupil2");
        EXPECT_EQ(level.timesLogged("hghgfg"), checksBefore);
        level.catchPupil("Pupil3");
        EXPECT_EQ(level.timesLogged("hghgfg"), checksBefore + 1);
        EXPECT_TRUE(level.won());
        level.catchPupil("Pupil4");
        EXPECT_EQ(level.timesLogged("hghgfg"), checksBefore + 1) << "the exact count only";
        EXPECT_EQ(level.game().countChors, 4);
        // Lets the slow motion run out, in 5.1 real seconds, so that the replay starts at normal
        // speed with no wait pending.
        level.advance(slowed(1.5) + 0.1);
    }
}

TEST(Chase, TwoCatchesInsideOneSlowMotionEachStopTheirPupilAndLeaveNormalSpeed) {
    ChaseLevel level(6);
    level.catchPupil("Pupil1");
    // The second catch comes 0.45 game seconds after the first, so the first is due to end at 1.5
    // and the second at 1.95.
    level.advance(slowed(0.45));
    level.catchPupil("Pupil2");
    EXPECT_TRUE(level.logged("pakr liya chor1"));
    EXPECT_FLOAT_EQ(level.timeScale(), 0.3f);

    level.advance(slowed(1.05) + 0.05);  // the first catch's 1.5 s are over
    EXPECT_FLOAT_EQ(level.timeScale(), 1);
    EXPECT_FALSE(level.mover("Pupil1").moving());
    EXPECT_TRUE(level.mover("Pupil2").moving());

    // About 0.45 game seconds are left and the speed is normal again, so half a real second is
    // enough.
    level.advance(0.5);  // and the second's
    EXPECT_FLOAT_EQ(level.timeScale(), 1);
    EXPECT_FALSE(level.mover("Pupil2").moving());
    // Nothing left over from either catch may change the speed afterwards.
    level.advance(2);
    EXPECT_FLOAT_EQ(level.timeScale(), 1);
}

TEST(Chase, APupilLaidOutWrongStillGivesTheNormalSpeedBack) {
    ChaseLevel level(5);  // carried layout, but the runner carries nothing
    level.catchPupil("Runner");
    // The missing model is noticed at the catch itself; this must not keep the later step from
    // restoring the speed.
    EXPECT_TRUE(level.logged("CountChor: no pupil model with DisableRagdoll at child 1"));
    level.advance(slowed(1.5) + 0.1);
    EXPECT_FLOAT_EQ(level.timeScale(), 1);
    EXPECT_TRUE(level.logged("CountChor: the caught pupil has no carrier"));
}

TEST(Chase, ALimpBodyStaysPutUntilSwitchedOnThenFallsToTheGround) {
    ChaseLevel level(5);
    engine::GameObject& dummy = *level.path("Dummy");
    level.advance(1);
    EXPECT_TRUE(rigid(dummy));
    EXPECT_FLOAT_EQ(dummy.transform().position().y, 3);

    dummy.getComponent<firebell::DisableRagdoll>()->DisableRagDoll(true, &dummy);
    EXPECT_TRUE(limp(dummy));
    level.advance(3);
    const float lowest = std::min(level.path("Dummy/Leg")->transform().position().y,
                                  level.path("Dummy/Arm")->transform().position().y);
    EXPECT_GT(lowest, 0.05f) << "resting on the ground, not through it";
    EXPECT_LT(lowest, 0.35f);
    EXPECT_LT(dummy.transform().position().y, 1.1f);
    // The hinges hold the limbs on: the arm's shoulder end and the leg's hip end stay where the
    // torso has them, though the arm, out to the side, has nothing beneath it.
    const engine::Transform& torso = dummy.transform();
    // Joint points in the torso's local space, turned into world points so that the comparison
    // holds however the body has come to lie.
    const engine::Vector3 shoulder = torso.transformPoint({0.2f, 0.2f, 0});
    const engine::Vector3 hip = torso.transformPoint({0, -0.3f, 0});
    EXPECT_LT(
        glm::length(level.path("Dummy/Arm")->transform().transformPoint({-0.5f, 0, 0}) - shoulder),
        0.05f);
    EXPECT_LT(glm::length(level.path("Dummy/Leg")->transform().transformPoint({0, 0.3f, 0}) - hip),
              0.05f);

    dummy.getComponent<firebell::DisableRagdoll>()->DisableRagDoll(false, &dummy);
    EXPECT_TRUE(rigid(dummy));
}

// Walk moves the guard 1 unit forward per second, so distance equals time. The test never sets the
// flag that leads out of Idle; the pacing component has to.
constexpr const char* kPacing = R"({
  "assets": { "walker": { "type": "animatorController",
      "parameters": { "walk": "bool" }, "entry": "Idle",
      "states": {
        "Idle": { "length": 1, "loop": true, "transitions": [
            { "to": "Walk", "conditions": [ { "parameter": "walk", "is": true } ] } ] },
        "Walk": { "length": 1, "loop": true, "motion": [0, 0, 1] } } } },
  "objects": [ { "name": "Guard", "components": [
      { "type": "Animator", "controller": "walker" },
      { "type": "animatorStateXChecker", "rotationWait": 2 } ] } ]
})";

TEST(Pacing, WalksAndTurnsAboutEveryWaitSoItGoesToAndFro) {
    firebell::testing::GameStage stage;
    ASSERT_TRUE(stage.load(kPacing));
    engine::GameObject& guard = *stage.path("Guard");
    stage.frames(2);
    EXPECT_TRUE(guard.getComponent<engine::Animator>()->isInState("Walk"));

    stage.advance(1.9);
    EXPECT_NEAR(guard.transform().position().z, 1.9f, 0.1f);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 0, 1e-3f);
    stage.advance(0.2);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 180, 1e-3f);
    // At 3.9 s the guard has gone about 2 out, turned, and come 1.9 back, which leaves z near 0.1.
    stage.advance(1.8);
    EXPECT_NEAR(guard.transform().position().z, 0.1f, 0.15f) << "walked most of the way back";
    stage.advance(0.2);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 0, 1e-3f) << "about again at 4 s";

    // Switched off and on again, it keeps one rhythm from the enable rather than two.
    auto* pacer = guard.getComponent<firebell::animatorStateXChecker>();
    // Switched at about 4.1 s. The old rhythm would turn the guard at about 6 s and the new one at
    // 6.1; if both ran, two half turns would add up to 360 and the last check would read 0.
    pacer->setEnabled(false);
    pacer->setEnabled(true);
    stage.advance(1.9);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 0, 1e-3f);
    stage.advance(0.2);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 180, 1e-3f);
}

}  // namespace
