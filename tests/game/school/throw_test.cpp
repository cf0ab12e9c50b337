// Throwing: the throw cycle and its launch, the balls bursting or vanishing where they land, the
// targets counting hits (level 11's five hits in seven chances, felled targets elsewhere), the
// reveal chain and the guard taking over from a placeholder.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kits/mini_map.h"
#include "engine/media/animator.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/level/environ_check.h"
#include "game/missions/school/active_chs.h"
#include "game/missions/school/enemy_controller.h"
#include "game/missions/school/projectile_collide.h"
#include "game/missions/school/throw_snowball.h"
#include "tests/game/school/school_stage.h"

namespace {

using firebell::enemyController;
using firebell::LevelTable;
using firebell::throw_snowball;
using firebell::testing::SchoolStage;
using firebell::testing::schoolTable;

/// Seconds from a press to the launch (0.6 s of throwing) and a few frames more.
constexpr double kToLaunch = 0.65;
/// Seconds from a press until the next press starts a throw (the 1 s recovery after the launch).
constexpr double kCycle = 1.65;

// Adds the throw scene's shorthands to SchoolStage, whose public constructor has already run the
// first frame. The lookups are dereferenced directly, so the fixture must keep these object names
// and components.
struct ThrowLevel : SchoolStage {
    explicit ThrowLevel(int level, LevelTable table = schoolTable())
        : SchoolStage("throw_level.json", level, std::move(table)) {}
    throw_snowball& thrower() { return *path("Player")->getComponent<throw_snowball>(); }
    /// Turns the player: yaw 0 faces the teacher, 180 throws away from everything.
    void face(float yaw) { path("Player")->transform().setEulerAngles({0, yaw, 0}); }
    /// One whole throw, towards the teacher or away.
    void throwBall(bool atTeacher) {
        // The direction is set before the press and left alone until the cycle ends, because the
        // ball leaves 0.6 s after the press. Waiting kCycle covers 0.6 s of throwing and 1 s of
        // recovery with 0.05 s to spare, so the next press is accepted. The ball has also landed
        // by then, which lets a caller read the hit count at once.
        face(atTeacher ? 0 : 180);
        thrower().shootP();
        advance(kCycle);
    }
    enemyController& target(const char* name) {
        return *path(name)->getComponent<enemyController>();
    }
    engine::Animator& animatorOf(const char* name) {
        return *path(name)->getComponentInChildren<engine::Animator>(true);
    }
    // Asks whether the collider component exists at all, not whether it is enabled; the tests
    // below expect a felled target to have lost it.
    bool hasHitVolume(const char* name) {
        return path(name)->getComponent<engine::BoxCollider>() != nullptr;
    }
    bool teacherIconShown() { return engine::MapIcon::findIn(*path("TeacherStand")) != nullptr; }
};

// Follows one cycle through its three phases, pressing again in the first and the last, and then
// shows that a press after the recovery launches a second ball.
TEST(Throw, OnePressLaunchesAfterTheThrowingMotionAlongTheThrowPointAtFourteen) {
    ThrowLevel level(11);
    level.face(90);  // the throw point looks along +x
    level.thrower().shootP();
    level.advance(0.3);
    // Had this press restarted the cycle, the launch would come 0.9 s after the first press, and
    // the check for a ball at 0.65 s would fail.
    level.thrower().shootP();  // during the cycle: nothing
    level.advance(0.25);
    EXPECT_FALSE(level.thrower().Projectile) << "still in the throwing motion";
    level.advance(0.1);
    ASSERT_TRUE(level.thrower().Projectile);
    engine::GameObject& ball = *level.thrower().Projectile;
    const engine::Vector3 v = ball.getComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 14, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 1, 1e-3f) << "copied at the throw point";
    EXPECT_EQ(level.thrower().projectileCounter, 1);

    level.advance(0.85);  // 1.55 s after the press: the recovery is not over
    EXPECT_TRUE(level.thrower().shootStart);
    // Pressed 1.5 s in, with the cycle ending at about 1.6 s. The wait that follows runs to about
    // 2.3 s, so a press that was kept for later would have launched near 2.2 s and raised the
    // counter; a count of 1 shows it was dropped.
    level.thrower().shootP();
    level.advance(0.15);
    EXPECT_FALSE(level.thrower().shootStart) << "a throw may start again";
    level.advance(kToLaunch);
    EXPECT_EQ(level.thrower().projectileCounter, 1) << "the press in the recovery was ignored";
    level.thrower().shootP();
    level.advance(kToLaunch);
    EXPECT_EQ(level.thrower().projectileCounter, 2);
}

TEST(Throw, TheSceneChoosesWhichTemplateIsThrown) {
    ThrowLevel level(12);
    // The number is an index into projctiles, where entry 1 is the paper ball that a later test
    // copies. It has to be set before the launch, and the copy is recognised by its
    // projectileCollide component.
    level.thrower().projectileNumber = 1;
    level.thrower().shootP();
    level.advance(kToLaunch);
    ASSERT_TRUE(level.thrower().Projectile);
    EXPECT_NE(level.thrower().Projectile->getComponent<firebell::projectileCollide>(), nullptr);
    EXPECT_EQ(level.thrower().projectileCounter, 0) << "only level 11 counts its balls";
}

TEST(Throw, ASnowballBurstsWhereItLandsAndIsGoneASecondLater) {
    ThrowLevel level(12);
    level.thrower().shootP();
    level.advance(kToLaunch);
    // Held as a Ref because the test outlives the ball: the Ref turns false once the object is
    // destroyed, where a plain reference would dangle.
    const engine::Ref<engine::GameObject> ball = level.thrower().Projectile;
    ASSERT_TRUE(ball);
    // The ball left about 0.05 s ago and needs 4 / 14, or about 0.29 s, to arrive. After this step
    // it has been a burst for some 0.16 s, after the next 0.6 s for 0.76 s, and after the last 0.4
    // s for 1.16 s, so the two later checks fall on either side of the 1 s limit.
    level.advance(0.4);  // 4 units to the teacher's front at 14 per second
    EXPECT_FALSE(ball->getComponent<engine::SphereCollider>()->enabled());
    EXPECT_TRUE(ball->transform().find("Burst")->gameObject().activeSelf());
    EXPECT_FALSE(ball->getComponent<engine::Renderer>()->enabled());
    EXPECT_TRUE(ball->getComponent<engine::Rigidbody>()->isKinematic());
    // Kept to compare 0.6 s later: a burst that still drifted would show a different z.
    const float landedAt = ball->transform().position().z;
    EXPECT_LT(landedAt, 5.5f) << "stopped at the teacher's front";
    EXPECT_EQ(level.target("Teacher/Body").counter, 1);
    level.advance(0.6);
    ASSERT_TRUE(ball) << "lingers 1 s as a burst";
    EXPECT_FLOAT_EQ(ball->transform().position().z, landedAt);
    level.advance(0.4);
    EXPECT_FALSE(ball);
}

TEST(Throw, APaperBallVanishesAtItsFirstTouchOnceItHasLeftThePlayer) {
    // Two copies of one template get the same contact and differ in their parent: the first hangs
    // under the player, the second under nothing. That alone decides which of them survives.
    ThrowLevel level(12);
    const engine::GameObject& paper = *level.thrower().projctiles[1];
    // Both well away from anything they could really touch.
    engine::GameObject& held = level.runtime().instantiate(
        paper, {0, 10, 0}, engine::Quaternion(1, 0, 0, 0), &level.path("Player")->transform());
    engine::GameObject& free =
        level.runtime().instantiate(paper, {0, 20, 0}, engine::Quaternion(1, 0, 0, 0));
    const engine::Ref<engine::GameObject> heldRef = &held, freeRef = &free;
    level.collide(&held, level.path("Stone"));
    level.collide(&free, level.path("Stone"));
    level.frames(1);
    // Both copies reach the logging step, the held one included, so this line in the log does not
    // mean that the ball went.
    EXPECT_EQ(level.timesLogged("destroy"), 2);
    EXPECT_TRUE(heldRef) << "still in the player's hand";
    EXPECT_FALSE(freeRef);
}

// Plays whole games from lists of hits and misses. The first seven throws check the running count,
// the win and the loss after each ball; the eighth is split in two, since its launch can decide
// the level before the ball lands.
TEST(Throw, LevelElevenIsWonAtTheFifthHitAndLostAtTheEighthLaunch) {
    struct Case {
        std::string label;
        std::vector<bool> throws;  // at the teacher or away, in order
        bool won, lost;
    };
    // In the first row the hits run 0, 1, 2, 2, 3, 4, 5, so the win comes with the seventh ball.
    // The second row stops at four hits and seven launches, which neither wins nor loses. The
    // third wins at the fifth ball, after which an eighth launch must not lose. The last has four
    // hits after seven balls and loses as the eighth leaves.
    const std::vector<Case> cases = {
        {"five of seven hit", {false, true, true, false, true, true, true}, true, false},
        {"four of seven hit", {true, false, true, false, true, false, true}, false, false},
        {"an eighth after the win",
         {true, true, true, true, true, false, false, false},
         true,
         false},
        {"the fifth hit comes with the eighth ball",
         {true, true, false, true, false, false, true, true},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ThrowLevel level(11);
        int hits = 0;
        for (size_t i = 0; i < c.throws.size(); ++i) {
            // Index 7 is the eighth throw. It repeats throwBall by hand with a stop at the launch,
            // and skips the checks below, which expect no loss and a win at every fifth hit; the
            // checks after the loop cover its outcome.
            if (i == 7) {
                level.face(c.throws[i] ? 0 : 180);
                level.thrower().shootP();
                level.advance(kToLaunch);
                EXPECT_EQ(level.lost(), c.lost) << "at the launch, before the ball lands";
                level.advance(kCycle - kToLaunch);
                continue;
            }
            level.throwBall(c.throws[i]);
            hits += c.throws[i];
            EXPECT_EQ(level.target("Teacher/Body").counter, hits);
            EXPECT_EQ(level.won(), hits >= 5) << "after throw " << i + 1;
            EXPECT_FALSE(level.lost()) << "after throw " << i + 1;
        }
        EXPECT_EQ(level.won(), c.won);
        EXPECT_EQ(level.lost(), c.lost);
        // A fifth hit after the loss still fells the teacher; it only wins nothing.
        const bool felled = std::count(c.throws.begin(), c.throws.end(), true) >= 5;
        // Felling goes by the hits alone and winning by the state of the level, so in the last row
        // the teacher is down although the level is lost.
        EXPECT_EQ(level.hasHitVolume("Teacher/Body"), !felled);
        EXPECT_EQ(level.animatorOf("Teacher").isInState("Dead"), felled);
    }
}

// Hits are delivered through collide without any throwing, so the count per target and the count
// of felled targets can be followed one contact at a time.
TEST(Throw, ElsewhereTheSecondHitFellsATargetAndTheFelledOnesWinByTheLevelTable) {
    struct Case {
        std::string label;
        int level;
        bool wins;
    };
    // Changes a copy of the shipped table: level 12 now needs three felled targets, while level 13
    // keeps its row and serves as the case without a win. Each case gets its own copy of this
    // table.
    LevelTable table = schoolTable();
    for (auto& row : table.rows)
        if (row.level == 12) row.felledToWin = 3;
    for (const Case& c :
         {Case{"three to win", 12, true}, Case{"felling wins nothing", 13, false}}) {
        SCOPED_TRACE(c.label);
        ThrowLevel level(c.level, table);
        // Neither contact may count: the stone is no ball, and Core is a child of the ball passed
        // in without its parent.
        level.collide(level.path("Stone"), level.path("Pupil1"));
        level.collide(level.path("Ball/Core"), level.path("Pupil1"));
        EXPECT_EQ(level.target("Pupil1").counter, 0) << "the tag is tested on the body that hits";

        level.collide(level.path("Ball"), level.path("Pupil1"));
        level.frames(1);
        EXPECT_TRUE(level.animatorOf("Pupil1").isInState("Hit"));
        EXPECT_TRUE(level.hasHitVolume("Pupil1"));
        level.collide(level.path("Ball"), level.path("Pupil1"));
        level.frames(1);
        EXPECT_TRUE(level.animatorOf("Pupil1").isInState("Dead"));
        EXPECT_FALSE(level.hasHitVolume("Pupil1"));
        EXPECT_EQ(level.game().enemiesCount, 1);
        // The contact is handed over directly, so it arrives even though the hit volume has gone;
        // the target itself has to ignore it for the count to stay at 1.
        level.collide(level.path("Ball"), level.path("Pupil1"));
        EXPECT_EQ(level.game().enemiesCount, 1) << "a felled target counts once";

        for (const char* pupil : {"Pupil2", "Pupil3"}) {
            // Looked at before each pupil is struck, with one and then two targets felled, so a
            // win that came before the third would be caught.
            EXPECT_FALSE(level.won());
            level.collide(level.path("Ball"), level.path(pupil));
            level.collide(level.path("Ball"), level.path(pupil));
        }
        EXPECT_EQ(level.game().enemiesCount, 3);
        EXPECT_EQ(level.won(), c.wins);
    }
}

// Walks a chain of two: a ball hides the first target and switches on the next one's environCheck,
// which shows its model. The second has no successor, so it logs a line and disappears all the
// same.
TEST(Throw, TheLibraryChainRevealsTheNextTargetAndEndsWithoutOne) {
    ThrowLevel level(19);
    level.enter(level.path("Stone"), level.path("Librarian1"));
    EXPECT_TRUE(level.path("Librarian1")->activeSelf()) << "only balls count";

    // The child Core is enough here, unlike for the pupils' hit count, where the ball itself has
    // to strike.
    level.enter(level.path("Ball/Core"), level.path("Librarian1"));
    level.frames(1);
    EXPECT_FALSE(level.path("Librarian1")->activeSelf());
    EXPECT_FALSE(level.path("Librarian1")->getComponent<engine::BoxCollider>());
    EXPECT_TRUE(level.path("Librarian2")->getComponent<firebell::environCheck>()->enabled());
    EXPECT_TRUE(level.path("Librarian2/Model")->activeSelf()) << "shown with its area";

    level.enter(level.path("Ball"), level.path("Librarian2"));
    EXPECT_TRUE(level.logged("Plz assign next enemy Reference"));
    EXPECT_FALSE(level.path("Librarian2")->activeSelf()) << "the last one still disappears";
    EXPECT_TRUE(level.teacherIconShown());
}

TEST(Throw, TheLastTargetOfTheChainEndsTheLevel) {
    // none
    ThrowLevel level(19);
    // A target with a successor reveals it, whatever else it is marked.
    level.path("Librarian1")->getComponent<firebell::activeChs>()->endsChain = true;
    level.path("Librarian2")->getComponent<firebell::activeChs>()->endsChain = true;
    // Librarian2 bears the end mark but has not been revealed, so a ball entering now must neither
    // hide it nor win the level.
    level.enter(level.path("Ball"), level.path("Librarian2"));
    level.frames(1);
    EXPECT_TRUE(level.path("Librarian2")->activeSelf()) << "not revealed yet: the chain holds";
    EXPECT_FALSE(level.won());
    // Takes the ball out again, so that the later enter is a fresh arrival and not a second one on
    // top of the first.
    level.exit(level.path("Ball"), level.path("Librarian2"));

    // Librarian1 bears the end mark too, but having a successor comes first: Librarian2 is
    // revealed and the level goes on.
    level.enter(level.path("Ball"), level.path("Librarian1"));
    level.frames(1);
    EXPECT_TRUE(level.path("Librarian2/Model")->activeSelf());
    EXPECT_FALSE(level.won());

    level.enter(level.path("Ball"), level.path("Librarian2"));
    level.frames(1);
    EXPECT_TRUE(level.won());
    EXPECT_FALSE(level.path("Librarian2")->activeSelf());
    // With the end mark set, a missing successor is the expected end of the chain, so the line
    // about assigning one stays out of the log.
    EXPECT_FALSE(level.logged("Plz assign next enemy Reference"));
}

// Tries the stairs with the target at no hits, one hit and two hits. Only the third try wins,
// which shows that both the fall and an arrival after it are needed.
TEST(Throw, TheWayOutCountsOnlyOnceItsTargetIsDown) {
    ThrowLevel level(20);
    level.enter(level.path("Player/Body"), level.path("RoofStairs"));
    EXPECT_FALSE(level.won()) << "the teacher still stands";
    level.collide(level.path("Ball"), level.path("Pupil1"));
    // Leaving first makes the next enter a new arrival; the stairs are judged at the moment the
    // player comes in.
    level.exit(level.path("Player/Body"), level.path("RoofStairs"));
    level.enter(level.path("Player/Body"), level.path("RoofStairs"));
    EXPECT_FALSE(level.won()) << "one hit does not fell her";
    level.collide(level.path("Ball"), level.path("Pupil1"));
    EXPECT_TRUE(level.target("Pupil1").fallen);
    EXPECT_FALSE(level.won()) << "felling her is not the escape";
    level.exit(level.path("Player/Body"), level.path("RoofStairs"));
    level.enter(level.path("Player/Body"), level.path("RoofStairs"));
    EXPECT_TRUE(level.won());
}

TEST(Throw, ABallOnAChainTargetTakesTheTeachersMarkerOffTheMap) {
    struct Case {
        std::string label;
        int level;
        bool collision;  // a body striking it, not a ball entering its volume
        bool removed;
    };
    // Levels 18 and 20 both react to a ball entering the volume, but a strike counts in level 20
    // alone. The last row keeps the marker in place to pin that difference.
    const std::vector<Case> cases = {
        {"entering, level 18", 18, false, true},
        {"entering, level 20", 20, false, true},
        {"striking, level 20", 20, true, true},
        {"striking, level 18", 18, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ThrowLevel level(c.level);
        if (c.collision)
            level.collide(level.path("Ball/Core"), level.path("Librarian1"));
        else
            level.enter(level.path("Ball/Core"), level.path("Librarian1"));
        level.frames(1);
        EXPECT_EQ(level.teacherIconShown(), !c.removed);
        EXPECT_TRUE(level.path("Librarian1")->activeSelf()) << "no chain outside level 19";
    }
}

// The post ignores a stone and answers to the player's body: the placeholder is hidden, the
// guard's model appears, and the post loses both its map icon and its collider, so a later arrival
// has nothing left to enter.
TEST(Throw, TheGuardTakesOverFromThePlaceholderWhenThePlayerArrives) {
    ThrowLevel level(18);  // played in the library, the guard's area
    level.enter(level.path("Stone"), level.path("GuardPost"));
    EXPECT_TRUE(level.path("Placeholder")->activeSelf());

    level.enter(level.path("Player/Body"), level.path("GuardPost"));
    level.frames(1);
    EXPECT_FALSE(level.path("Placeholder")->activeSelf());
    EXPECT_TRUE(level.path("Guard/Model")->activeSelf()) << "shown with its area";
    EXPECT_EQ(engine::MapIcon::findIn(*level.path("GuardPost")), nullptr);
    EXPECT_EQ(level.path("GuardPost")->getComponent<engine::BoxCollider>(), nullptr)
        << "it fires once";
}

}  // namespace
