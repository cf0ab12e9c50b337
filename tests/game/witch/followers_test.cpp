// The witch's enemies: dragons near at 20 units, close-range enemies in reach below 2, the
// characters whose levels animate the dragons, the walking that moves a dragon, and the chain.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "engine/kits/ai_character_controller.h"
#include "engine/media/animator.h"
#include "game/modes/witch/followers.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::testing::GameStage;
using ::testing::Contains;

// Loads small JSON scenes into a simulated stage, steps time by frames or seconds, then reads the
// animator states, positions and log lines the enemies leave behind. The shared scene keeps the
// player at the origin, so an enemy's z is also its distance. The character number is set before
// that scene loads, and one frame runs before a test touches anything. The chain has a scene of
// its own, where each fall must come after the enemy has been activated by the one before.
constexpr const char* kEnemies = R"({
  "assets": {
    "walker": {"type": "animatorController", "parameters": {"walk": "bool", "attack": "bool"},
      "entry": "Idle", "states": {
        "Idle": {"length": 1, "loop": true, "transitions": [{"to": "Walk", "conditions": [{"parameter": "walk", "is": true}]}]},
        "Walk": {"length": 1, "loop": true, "motion": [0, 0, 3]}}}
  },
  "objects": [
    {"name": "Player", "tag": "Player", "position": [0, 0, 0]},
    {"name": "dragonLookAt", "position": [-10, 0, 0]},
    {"name": "Dragon", "position": [0, 0, 30], "components": [{"type": "followPlayer"}],
     "children": [{"name": "Model", "components": [{"type": "Animator"}]}]},
    {"name": "Imp", "position": [0, 0, 30], "components": [{"type": "Animator"}, {"type": "followPlayer2"}]},
    {"name": "Walker", "position": [0, 0, 60], "components": [{"type": "followPlayer"}],
     "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "walker"}]}]}
  ]
})";

// The character is chosen before load, so code that reads it while the scene comes up sees the
// right one. The load is checked with EXPECT because gtest's fatal ASSERT macros return from the
// function and cannot be used in a constructor.
struct Enemies : GameStage {
    explicit Enemies(int character) {
        game().playerNumber = character;
        EXPECT_TRUE(load(kEnemies));
        frames(1);
    }
    // The dragon's animator sits on its child Model while followPlayer sits on the parent; the imp
    // carries both on one object. The result of getComponent is dereferenced unchecked, so the
    // scene must keep this shape.
    engine::Animator& dragon() { return *path("Dragon/Model")->getComponent<engine::Animator>(); }
    engine::Animator& imp() { return *path("Imp")->getComponent<engine::Animator>(); }
    // Also zeroes x and y, leaving z as the whole distance to the player at the origin.
    void place(const char* name, float z) { path(name)->transform().setPosition({0, 0, z}); }
};

// With walk and attack both expected true, the case means that the animator was left alone, since
// the rules set exactly one of the two.
struct NearCase {
    const char* label;
    int character;
    float distance;
    bool turns;
    // Expected "walk" and "attack"; the untouched states are the ones set before the frame.
    bool walk, attack;
};

class DragonNear : public ::testing::TestWithParam<NearCase> {};

TEST_P(DragonNear, TurnsToTheAimingPointWithin20AndSwitchesStatesOnlyForItsFighters) {
    const NearCase& c = GetParam();
    Enemies level(c.character);
    // A yaw of 180 points forward at -z, straight at the player. A dragon out of range must still
    // show forward.z = -1 afterwards.
    level.path("Dragon")->transform().setEulerAngles({0, 180, 0});
    level.place("Dragon", c.distance);
    // States no rule would set, so an untouched animator shows.
    level.dragon().setBool("walk", true);
    level.dragon().setBool("attack", true);
    level.frames(1);
    const engine::Vector3 forward = level.path("Dragon")->transform().forward();
    // From (0, 0, 20) the aiming point (-10, 0, 0) lies along (-10, 0, -20), which normalises to x
    // = -0.447, just past the limit of -0.4. From z = 10 it is -0.707. The turn therefore has to
    // be complete within the single frame.
    if (c.turns)
        EXPECT_LT(forward.x, -0.4f) << "faces dragonLookAt, off to -x";
    else
        EXPECT_NEAR(forward.z, -1, 1e-3f) << "keeps facing the player";
    EXPECT_EQ(level.dragon().getBool("walk"), c.walk);
    EXPECT_EQ(level.dragon().getBool("attack"), c.attack);
}

// The limit of 20 is inclusive: 20 attacks and 20.01 walks. Character 0 separates the two effects,
// as the dragon still turns at 10 units but neither state changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragonNear,
    ::testing::Values(NearCase{"FighterAtExactly20", 1, 20, true, false, true},
                      NearCase{"FighterJustBeyond", 1, 20.01f, false, true, false},
                      NearCase{"WitchAtExactly20", 2, 20, true, false, true},
                      NearCase{"WitchFar", 2, 40, false, true, false},
                      NearCase{"ArissaNearKeepsStates", 0, 10, true, true, true},
                      NearCase{"ArissaFarKeepsStates", 0, 40, false, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

// At 60 units the dragon is out of range, so its walk state is set and the controller leaves Idle
// for Walk. Character 2 matters here, because for character 0 the state would never be switched
// on. One second of motion takes z from 60 to 63, and the 0.2 of slack allows about 0.07 s for the
// transition.
TEST(DragonWalk, TheModelsRootMotionCarriesTheWholeDragon) {
    Enemies level(2);
    level.advance(1);
    engine::Transform& dragon = level.path("Walker")->transform();
    // It walks along its own forward (+z, away from the player) at 3 units per second.
    EXPECT_NEAR(dragon.position().z, 63, 0.2f);
    // The motion must be handed to the parent, not also kept by the model, or the model would
    // drift away from the object whose distance is measured.
    EXPECT_EQ(level.path("Walker/Model")->transform().localPosition(), engine::Vector3(0, 0, 0));
}

// Holds no attack value, because for the imp attack is always expected to be the opposite of walk.
struct ReachCase {
    const char* label;
    float distance;
    bool walk;
};

class CloseRange : public ::testing::TestWithParam<ReachCase> {};

// Exactly 2 counts as walking, unlike the dragon's limit, where the exact distance counts as near.
// Each character gets a fresh stage, so no state carries over, and the streamed number tells which
// one failed.
TEST_P(CloseRange, WalksFrom2UnitsAndAttacksCloserForEveryCharacter) {
    for (int character : {0, 1, 2}) {
        Enemies level(character);
        level.place("Imp", GetParam().distance);
        level.frames(1);
        EXPECT_EQ(level.imp().getBool("walk"), GetParam().walk) << character;
        EXPECT_EQ(level.imp().getBool("attack"), !GetParam().walk) << character;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseRange,
                         ::testing::Values(ReachCase{"AtExactly2", 2, true},
                                           ReachCase{"JustInside", 1.99f, false},
                                           ReachCase{"Far", 30, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Swaps both states to the wrong values without moving the imp. An implementation that wrote them
// only when the distance crossed 2 would leave them wrong here.
TEST(CloseRange, SetsItsStatesAgainEveryFrame) {
    Enemies level(2);
    level.place("Imp", 1);
    level.frames(1);
    level.imp().setBool("walk", true);
    level.imp().setBool("attack", false);
    level.frames(1);
    EXPECT_FALSE(level.imp().getBool("walk"));
    EXPECT_TRUE(level.imp().getBool("attack"));
}

// This scene has no Player object, so the walk state seen on activation cannot come from measuring
// a distance to it. The untagged twig goes first to show that a plain collision leaves the trigger
// count at 0; only the object tagged weapon raises it.
TEST(CloseRange, WalksFromTheMomentItComesIntoPlayAndFlinchesAtAWeapon) {
    GameStage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
      {"name": "Imp", "active": false, "components": [{"type": "BoxCollider"}, {"type": "Animator"},
          {"type": "followPlayer2"}]},
      {"name": "Axe", "tag": "weapon", "components": [{"type": "BoxCollider"}]},
      {"name": "Twig", "components": [{"type": "BoxCollider"}]}]})"));
    stage.frames(1);
    stage.path("Imp")->setActive(true);
    auto& imp = *stage.path("Imp")->getComponent<engine::Animator>();
    EXPECT_TRUE(imp.getBool("walk")) << "set as it is activated, before any frame";
    stage.collide(stage.path("Imp"), stage.path("Twig"));
    EXPECT_EQ(imp.triggerCount("getHit"), 0);
    stage.collide(stage.path("Imp"), stage.path("Axe"));
    EXPECT_EQ(imp.triggerCount("getHit"), 1);
    EXPECT_THAT(stage.log(), Contains("weaponcoliderName"));
}

// A chain of three: a dragon in play, then two waiting, the second under a hidden parent.
constexpr const char* kChain = R"({"objects": [
  {"name": "Player", "tag": "Player"},
  {"name": "First", "tag": "Enemy", "position": [4, 0, 40], "rotation": [0, 90, 0], "components": [
      {"type": "AICharacterController"}, {"type": "spawnNextEnemy", "nextEnemy": "Second"},
      {"type": "enemyFall", "deadBody": "First/Body"}],
   "children": [{"name": "Body", "active": false, "components": [{"type": "hideDeadDragons", "hideTime": 5}]}]},
  {"name": "Second", "tag": "Enemy", "active": false, "components": [
      {"type": "AICharacterController"}, {"type": "spawnNextEnemy", "nextEnemy": "Hold/Third"},
      {"type": "enemyFall"}]},
  {"name": "Hold", "active": false, "children": [
      {"name": "Third", "active": false, "components": [{"type": "spawnNextEnemy"}]}]}
]})";

// Counts whole lines equal to the text over the stage's entire log, so the total keeps growing
// through a test: 0, then 1, then 2 in the chain.
long spawned(const GameStage& stage) {
    return std::ranges::count(stage.log(), std::string("Enemy Spawned"));
}

// Takes the full health and calls die() as well, then runs one frame so the chain's components can
// act on the death. The named object must have an AICharacterController, which Third lacks; that
// link is driven by calling genEnemy directly.
void fell(GameStage& stage, const char* name) {
    auto& ai = *stage.path(name)->getComponent<engine::AICharacterController>();
    ai.takeDamage(ai.maxHealth);
    ai.die();
    stage.frames(1);
}

TEST(Chain, TheNextEnemyComesOnlyWhenTheOneBeforeFalls) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kChain));
    stage.advance(1);
    EXPECT_FALSE(stage.path("Second")->activeSelf()) << "not while the first still stands";
    EXPECT_EQ(spawned(stage), 0);

    fell(stage, "First");
    EXPECT_FALSE(stage.path("First")->activeSelf());
    EXPECT_TRUE(stage.path("Second")->activeInHierarchy());
    EXPECT_EQ(spawned(stage), 1) << "once per spawn, not every frame";
    // The body lies where the dragon fell, and outlives it for its time.
    engine::Ref<engine::GameObject> body = stage.path("Body");
    // Body is looked up by its bare name, without First in front, so finding it shows that it is
    // no longer a child. It has to be detached, or deactivating First would hide it too.
    ASSERT_TRUE(body) << "the body left the fallen dragon";
    EXPECT_TRUE(body->activeInHierarchy());
    EXPECT_NEAR(body->transform().position().x, 4, 1e-4f);
    EXPECT_NEAR(body->transform().position().z, 40, 1e-4f);
    // The hide time is 5 seconds, so 5.1 is just past it. The Ref turns false once its object is
    // destroyed, which a plain reference could not show.
    stage.advance(5.1);
    EXPECT_FALSE(body);

    // The third waits under its hidden parent, as the link holds it.
    fell(stage, "Second");
    // Spawning sets only Third's own active flag. Its parent Hold is still inactive, so Third
    // stays out of play until the test activates Hold.
    EXPECT_TRUE(stage.path("Hold/Third")->activeSelf());
    EXPECT_FALSE(stage.path("Hold/Third")->activeInHierarchy());
    stage.path("Hold")->setActive(true);
    // The last link has none after it.
    stage.path("Hold/Third")->getComponent<firebell::spawnNextEnemy>()->genEnemy();
    stage.frames(1);
    // One line each for Second and Third; genEnemy on a link with no next enemy adds none.
    EXPECT_EQ(spawned(stage), 2);
}

}  // namespace
