/*
 * Runs the player and enemy character controllers on a Stage and checks their health, death and
 * walking. Health tests hang rules and death handlers on a character, lower its health and step
 * frames, keeping a journal because the order of calls matters as much as their number. Walking
 * tests set input or press keys, advance a second or two and compare positions with a speed of 3
 * units per second. Each test or table case has its own Stage, so characters start at the origin
 * with full health.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/kits/ai_character_controller.h"
#include "engine/kits/third_person_controller.h"
#include "engine/physics/collider.h"
#include "engine/testing/stage.h"

namespace {

using engine::AICharacterController;
using engine::ThirdPersonController;
using engine::Vector3;
using engine::testing::Stage;
using ::testing::ElementsAre;

TEST(ThirdPersonController, GameDeathRuleRunsWhileAliveAndTheDeathEventComesOnce) {
    Stage stage;
    auto& player = stage.create("FireMan Instance").addComponent<ThirdPersonController>();
    std::vector<std::string> journal;
    int ruleRuns = 0;
    // The shape of the game's rule: it sees the character still alive and kills it itself.
    player.addHealthCheck([&](ThirdPersonController& c) {
        ++ruleRuns;
        if (c.currentHealth <= 0 && !c.isDead) {
            c.die();
            journal.push_back("playerDead");
        }
    });
    player.addDeathHandler([&](engine::GameObject& o) { journal.push_back("death:" + o.name()); });

    EXPECT_EQ(player.currentHealth, 100);
    // 100 less 60 leaves 40 and the player lives. The second hit brings -20, and the rule calls
    // die() in the next frame.
    player.takeDamage(60);
    stage.frames(1);
    EXPECT_FALSE(player.isDead);
    player.takeDamage(60);
    stage.frames(1);
    EXPECT_TRUE(player.isDead);
    // Taken after the frame of the death. The count must still be the same five frames later,
    // which shows that the rule no longer runs for a dead character.
    const int runsAtDeath = ruleRuns;

    player.currentHealth = -50;
    player.takeDamage(10);
    stage.frames(5);
    // die() runs the death handlers before it returns, so "death:" comes ahead of the entry the
    // rule adds after its call. The later damage adds no second pair.
    EXPECT_THAT(journal, ElementsAre("death:FireMan Instance", "playerDead"));
    EXPECT_EQ(ruleRuns, runsAtDeath);
}

TEST(ThirdPersonController, DiesOfHealthAloneWithoutGameRules) {
    Stage stage;
    auto& player = stage.create("Witch").addComponent<ThirdPersonController>();
    int deaths = 0;
    player.addDeathHandler([&](engine::GameObject&) { ++deaths; });
    player.currentHealth = 0;  // the fire lowers health directly
    // No rule is registered, so the controller itself has to notice the zero. More than one frame
    // is run to show that the handler is not called again.
    stage.frames(3);
    EXPECT_TRUE(player.isDead);
    EXPECT_EQ(deaths, 1);
}

TEST(ThirdPersonController, WalksRelativeToTheCameraAndFacesTheViewWhileAiming) {
    // position is where one second of walking from the origin ends, 3 units along the expected
    // direction. facing is the forward vector at that moment, which differs from the walk only
    // while aiming.
    struct Case {
        const char* why;
        float h, v;
        bool aiming;
        Vector3 position;
        Vector3 facing;
    };
    // The camera looks along +x, so "forward" is +x and "right" is -z.
    const Case cases[] = {
        {"forward", 0, 1, false, {3, 0, 0}, {1, 0, 0}},
        {"right, facing the walk", 1, 0, false, {0, 0, -3}, {0, 0, -1}},
        {"right while aiming", 1, 0, true, {0, 0, -3}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Stage stage;
        auto& camera = stage.create("Camera");
        // A yaw of 90 degrees turns the camera's forward from +z to +x, so a walk that ignored the
        // camera would end in the wrong place in every case.
        camera.transform().setEulerAngles({0, 90, 0});
        auto& player = stage.create("Player").addComponent<ThirdPersonController>();
        player.camera = &camera;
        player.aiming = c.aiming;
        player.setInput(c.h, c.v);
        stage.advance(1.0);
        EXPECT_LT(engine::distance(player.transform().position(), c.position), 1e-3f);
        EXPECT_LT(engine::distance(player.transform().forward(), c.facing), 1e-3f);
    }
}

TEST(ThirdPersonController, WalksWithTheKeysAndStopsWhenTheyAreLetGo) {
    Stage stage;
    auto& player = stage.create("Player").addComponent<ThirdPersonController>();
    stage.input().press("W");
    stage.input().press("RightArrow");
    stage.advance(1.0);
    // Forward and right at once: one diagonal at walking speed, not faster.
    const Vector3 diagonal = player.transform().position();
    // The expected length is 2.95, one 1/60 s step short of 3, and the tolerance is just over one
    // step of 0.05. Unscaled diagonal input would give about 4.24 and fail.
    EXPECT_NEAR(glm::length(diagonal), 3 * (1 - 1.0f / 60), 0.06f);
    EXPECT_NEAR(diagonal.x, diagonal.z, 1e-3f);
    stage.input().release("W");
    stage.input().release("RightArrow");
    stage.advance(1.0);
    // Allows about four steps of walking after the release, but not a character that keeps going.
    EXPECT_LT(engine::distance(player.transform().position(), diagonal), 0.2f);
    // Without walking keys, the game's own input holds.
    player.setInput(0, -1);
    const Vector3 before = player.transform().position();
    stage.advance(1.0);
    EXPECT_NEAR(before.z - player.transform().position().z, 3, 1e-3f);
}

TEST(ThirdPersonController, TheDeadDoNotWalk) {
    Stage stage;
    auto& player = stage.create("Player").addComponent<ThirdPersonController>();
    player.setInput(0, 1);
    player.die();
    stage.advance(1.0);
    EXPECT_EQ(player.transform().position(), Vector3(0, 0, 0));
}

// A wall 2 units ahead (+z) of a character walking with the keys; triggers never stop him.
TEST(ThirdPersonController, SolidsStopTheWalkWhichSlidesAlongThemAndTheCameraFollows) {
    // With v fixed at 1, two seconds of free walking reach z = 6. The wall is centred at 2.5 and 1
    // deep, so its face is at z = 2 and the character must stop at 1.5. Walking diagonally, the
    // part along the wall goes on: 6 divided by the square root of 2 is 4.24 in x.
    struct Case {
        const char* why;
        bool blocked, trigger;
        float h;
        Vector3 position;  // after 2 s
    };
    const Case cases[] = {
        {"walks through when not blocked", false, false, 0, {0, 0, 6}},
        {"stops in front of the wall", true, false, 0, {0, 0, 1.5f}},
        {"walks through a trigger", true, true, 0, {0, 0, 6}},
        {"slides along the wall", true, false, 1, {4.24f, 0, 1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Stage stage;
        auto& wall = stage.create("Wall");
        wall.transform().setPosition({0, 1, 2.5f});
        auto& box = wall.addComponent<engine::BoxCollider>();
        box.setSize({20, 2, 1});
        box.setTrigger(c.trigger);
        auto& camera = stage.create("Camera");
        auto& player = stage.create("FireMan Instance").addComponent<ThirdPersonController>();
        player.camera = &camera;
        player.blockedBySolids = c.blocked;
        player.cameraFollows = true;
        player.setInput(c.h, 1);
        stage.advance(2.0);
        const Vector3 at = player.transform().position();
        EXPECT_NEAR(at.x, c.position.x, 0.1f);
        EXPECT_NEAR(at.z, c.position.z, 0.12f);  // within a step of the wall, less a body radius
        // Compared with the final position, so the camera has to be placed after the character's
        // step in the same frame; a camera one step behind would miss this tolerance in the cases
        // that still move.
        EXPECT_LT(engine::distance(camera.transform().position(), at + player.cameraOffset), 1e-4f);
    }
}

TEST(AICharacterController, RecoversWhileAliveAndTheGameRuleDecidesTheDeath) {
    Stage stage;
    auto& enemy = stage.create("Dragon").addComponent<AICharacterController>();
    enemy.recoveryRate = 10;
    enemy.recoveryDelay = 1;
    std::vector<std::string> journal;
    // This rule writes to the journal before calling die(), so the order expected at the end is
    // the reverse of the player's.
    enemy.addRecoveryRule([&](AICharacterController& c) {
        if (c.currentHealth <= 0 && !c.isDead) {
            journal.push_back("enemy died");
            c.die();
        }
    });
    enemy.addDeathHandler([&](engine::GameObject& o) { journal.push_back("death:" + o.name()); });

    enemy.takeDamage(30);
    stage.advance(0.9);
    EXPECT_FLOAT_EQ(enemy.currentHealth, 70);  // still within the delay after the hit
    stage.advance(2.1);
    // Three seconds after the hit, less the delay of one, leaves two seconds at 10 per second: 70
    // + 20 = 90. The tolerance covers a frame more or less of recovery.
    EXPECT_NEAR(enemy.currentHealth, 90, 0.5);
    // Five more seconds would add 50, well past the maximum, so this checks the cap.
    stage.advance(5.0);
    EXPECT_FLOAT_EQ(enemy.currentHealth, 100);  // never above the maximum

    // 150 from a full 100 leaves -50, which the rule turns into a death.
    enemy.takeDamage(150);
    stage.advance(3.0);
    EXPECT_TRUE(enemy.isDead);
    EXPECT_LE(enemy.currentHealth, 0);  // the dead do not recover
    EXPECT_THAT(journal, ElementsAre("enemy died", "death:Dragon"));
}

}  // namespace
