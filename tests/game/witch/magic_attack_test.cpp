// The witch's attack: the button, the launch, the ball's lifetime and what stops it.
#include <gmock/gmock.h>

#include <string>

#include "engine/kits/ai_character_controller.h"
#include "engine/physics/rigidbody.h"
#include "game/modes/witch/bone_hit.h"
#include "game/modes/witch/magic_ball.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::boneHit;
using firebell::testing::GameStage;
using ::testing::Contains;
using ::testing::Not;

// Presses the attack button through on_click, lets frames carry out the launch, and then follows
// the ball by its position, its velocity and whether it still exists. The press only records a
// request and shows two objects; the ball appears in the next frame, so a test runs one frame
// before it reads projectile. Distances in the scene are chosen for a speed of 20 units per
// second. The dragon stands off the witch's starting line of fire and is hit only after the witch
// is moved.
constexpr const char* kWitch = R"({
  "templates": {
    "Ball": {"tag": "weapon", "layer": 8, "components": [
        {"type": "SphereCollider", "radius": 0.1}, {"type": "Rigidbody", "useGravity": false},
        {"type": "magicDamage"}, {"type": "destroyMagicBall"}]}
  },
  "objects": [
    {"name": "Witch", "position": [2, 1, 0], "rotation": [0, 90, 0], "components": [
        {"type": "boneHit", "magicBall": {"template": "Ball"}, "Button": "Attack", "energy": "Energy"}]},
    {"name": "Friend", "position": [0, 1, -20], "components": [
        {"type": "boneHit", "magicBall": {"template": "Ball"}}]},
    {"name": "Attack", "active": false},
    {"name": "Energy", "active": false},
    // Straight ahead of the witch, in this order: reeds on layer 31, a rock, a dragon behind it.
    {"name": "Reeds", "layer": 31, "position": [6, 1, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Rock", "layer": 5, "position": [10, 1, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Dragon", "tag": "Enemy", "position": [6, 1, 6], "components": [{"type": "BoxCollider"},
        {"type": "AICharacterController", "maxHealth": 100}]}
  ]
})";

// The character number is set after the load but before the first frame, so it is in place for any
// press. It defaults to 2, the character whose presses launch a ball.
struct Witch : GameStage {
    explicit Witch(int character = 2) {
        EXPECT_TRUE(load(kWitch));
        game().playerNumber = character;
        frames(1);
    }
    boneHit& attack() { return *path("Witch")->getComponent<boneHit>(); }
    bool active(const char* name) { return path(name)->activeSelf(); }
    // Compares whole lines, so a search for "5 = layers" is not satisfied by a line such as "15 =
    // layers".
    bool logged(const std::string& line) {
        for (const auto& l : log())
            if (l == line) return true;
        return false;
    }
};

// Two frames are one more than a launch needs, so a request that was merely delayed by a frame
// would still be caught.
TEST(AttackButton, FiguresOtherThanTheWitchDoNothing) {
    for (int character : {0, 1}) {
        Witch witch(character);
        witch.attack().on_click();
        witch.frames(2);
        EXPECT_FALSE(witch.active("Attack")) << character;
        EXPECT_FALSE(witch.active("Energy")) << character;
        EXPECT_FALSE(witch.attack().projectile) << character;
    }
}

TEST(AttackButton, APressLaunchesOneBallAheadOfTheWitchAtTwentyAndTheEnergyFades) {
    Witch witch;
    witch.attack().on_click();
    EXPECT_TRUE(witch.active("Attack"));
    EXPECT_TRUE(witch.active("Energy"));
    EXPECT_TRUE(witch.attack().shootFireBall);
    witch.frames(1);
    EXPECT_FALSE(witch.attack().shootFireBall) << "a launch clears the request";
    ASSERT_TRUE(witch.attack().projectile);
    engine::GameObject& ball = *witch.attack().projectile;
    // Facing +x from (2, 1, 0): 0.4 ahead, then a frame of flight at 20 units per second.
    const engine::Vector3 at = ball.transform().position();
    EXPECT_NEAR(at.y, 1, 1e-3f);
    EXPECT_NEAR(at.z, 0, 1e-3f);
    // The two bounds allow for the ball being read before or after its first step of flight: 2 +
    // 0.4 = 2.4 at the least, and 2.4 + 20/60 = 2.733 at the most.
    EXPECT_GE(at.x, 2.4f - 1e-3f);
    EXPECT_LT(at.x, 2.4f + 20.0f / 60 + 1e-3f);
    const engine::Vector3 v = ball.getComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 20, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
    // Balls are counted by a component that each one gets from the template, so a second ball
    // would show even if projectile pointed to just one of them.
    EXPECT_EQ(witch.runtime().findObjectsOfType<firebell::destroyMagicBall>().size(), 1u)
        << "one press, one ball";

    // The samples at 0.65 s and 0.75 s after the launch frame bracket the 0.7 s limit without
    // landing on it, where rounding of frame times could decide the result.
    witch.advance(0.65);
    EXPECT_TRUE(witch.active("Energy"));
    witch.advance(0.1);
    EXPECT_FALSE(witch.active("Energy")) << "0.7 s after the launch";
}

// Friend has the same component and template and runs through the same frame. If the request were
// shared between instances, it would launch a ball too.
TEST(AttackButton, TheRequestBelongsToEachWitchAlone) {
    Witch witch;
    witch.attack().on_click();
    witch.frames(1);
    EXPECT_TRUE(witch.attack().projectile);
    EXPECT_FALSE(witch.path("Friend")->getComponent<boneHit>()->projectile);
}

TEST(AttackButton, OverlappingPressesEachTakeTheButtonAway4sLaterAndItRecharges) {
    Witch witch;
    witch.attack().on_click();
    witch.advance(2);
    witch.attack().on_click();
    // Sampled between the steps: 4 s after each press it goes, 1 s later it is back.
    const struct {
        double at;
        bool shown;
    } expected[] = {{3.9, true}, {4.1, false}, {4.9, false}, {5.1, true},
                    {5.9, true}, {6.1, false}, {6.9, false}, {7.1, true}};
    double now = 2;
    for (const auto& e : expected) {
        // The table holds absolute times while advance takes a duration, so the difference is
        // passed. The clock starts at 2 because that much had passed before the second press.
        witch.advance(e.at - now);
        now = e.at;
        EXPECT_EQ(witch.active("Attack"), e.shown) << "at " << e.at << " s";
    }
}

// The button goes at 4 s and would return at 5 s. The character changes at 4.5 s, between the two,
// so the check at 5.5 s shows that the character is looked at again when the recharge ends.
TEST(AttackButton, ARechargedButtonStaysAwayOnceTheWitchIsNoLongerPlayed) {
    Witch witch;
    witch.attack().on_click();
    witch.advance(4.5);
    witch.game().playerNumber = 0;
    witch.advance(1);
    EXPECT_FALSE(witch.active("Attack"));
}

// A ball sent along +x from (2, 1, 0) through the reeds (layer 31) into the rock (layer 5).
TEST(MagicBall, FliesThroughLayer31AndVanishesOnAnythingElseNamingItsLayer) {
    Witch witch;
    witch.attack().on_click();
    witch.frames(1);
    // A Ref is kept because the ball will be destroyed; it then tests false instead of dangling.
    engine::Ref<engine::GameObject> ball = witch.attack().projectile;
    // At 20 units per second, 0.3 s adds 6 units, which puts the ball at about x = 8.4 to 8.7,
    // beyond the reeds and short of the rock at 10. A second 0.3 s would carry it past 14 if
    // nothing stopped it.
    witch.advance(0.3);  // past the reeds at 6
    ASSERT_TRUE(ball);
    EXPECT_GT(ball->transform().position().x, 7) << "the reeds did not stop it";
    EXPECT_NEAR(ball->getComponent<engine::Rigidbody>()->velocity().x, 20, 1e-2f);
    EXPECT_FALSE(witch.logged("31 = layers")) << "layer 31 never touches the ball";
    witch.advance(0.3);
    EXPECT_FALSE(ball) << "the rock removed it";
    EXPECT_TRUE(witch.logged("5 = layers"));
}

TEST(MagicBall, AnEnemyRemovesItSilentlyAndLosesHealth) {
    Witch witch;
    // From (6, 1, 2) facing +z, the dragon at z = 6 is 4 units ahead, less than a quarter of a
    // second of flight, and the reeds and the rock are out of the way.
    witch.path("Witch")->transform().setPosition({6, 1, 2});
    witch.path("Witch")->transform().setEulerAngles({0, 0, 0});  // facing the dragon along +z
    witch.attack().on_click();
    witch.frames(1);
    engine::Ref<engine::GameObject> ball = witch.attack().projectile;
    witch.advance(0.5);
    EXPECT_FALSE(ball);
    // Matches the text without a number, so a line for any layer at all would fail the test.
    EXPECT_THAT(witch.log(), Not(Contains(::testing::HasSubstr("= layers"))));
    // 100 - 25 = 75, a single hit. Damage applied twice by the same ball would leave 50.
    EXPECT_FLOAT_EQ(
        witch.path("Dragon")->getComponent<engine::AICharacterController>()->currentHealth, 75);
}

// Facing -x, the ball moves away from every collider in the scene, so only its lifetime can end
// it. The samples fall at about 2.9 s and 3.1 s, on either side of the limit.
TEST(MagicBall, LivesThreeSecondsAtMost) {
    Witch witch;
    witch.path("Witch")->transform().setEulerAngles({0, -90, 0});  // into open space
    witch.attack().on_click();
    witch.frames(1);
    engine::Ref<engine::GameObject> ball = witch.attack().projectile;
    witch.advance(2.9);
    EXPECT_TRUE(ball);
    witch.advance(0.2);
    EXPECT_FALSE(ball);
}

}  // namespace
