// Which character is played (the check volume where the level starts) and what landing does to
// the characters' attached child objects.
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "engine/physics/collider.h"
#include "game/state/progress_keys.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::testing::GameStage;

// The check volume at the start, and a body of each name away from it until a test moves it in.
constexpr const char* kCheck = R"({"objects": [
  {"name": "Check", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
                                   {"type": "checkPlayer"}]},
  {"name": "Arissa", "position": [0, 0, 50], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "isKinematic": true}]},
  {"name": "WitchFull", "position": [0, 0, 60], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "isKinematic": true}]},
  {"name": "UseTHis", "position": [0, 0, 70], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "isKinematic": true}]},
  {"name": "Stranger", "position": [0, 0, 80], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "isKinematic": true}]},
  {"name": "StillWitch", "position": [0, 0, 90]}
]})";

// One body name and the character number it must set. A body that is no character has no number,
// which is different from the valid number 0.
struct NameCase {
    const char* body;
    std::optional<int> number;  // none: the number stays as it was
};

class CharacterCheck : public ::testing::TestWithParam<NameCase> {};

// Each case loads its own scene and brings a single body into the volume, so no other body can
// affect the number.
TEST_P(CharacterCheck, ABodyStayingInTheVolumeSetsItsCharacterNumber) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kCheck));
    // 7 is none of the numbers the names give, which are 0 to 2, so an untouched value can be told
    // from one that was set.
    stage.game().playerNumber = 7;
    // The stay lasts 0.1 s and the test then runs for 0.2 s, so the whole stay is over before the
    // number is read.
    stage.stay(stage.path("Check"), stage.path(GetParam().body), 0.1);
    stage.advance(0.2);
    EXPECT_EQ(stage.game().playerNumber, GetParam().number.value_or(7));
}

// The body names consist of letters alone, so they can serve as test names without being
// converted.
INSTANTIATE_TEST_SUITE_P(Names, CharacterCheck,
                         ::testing::Values(NameCase{"Arissa", 0}, NameCase{"UseTHis", 1},
                                           NameCase{"WitchFull", 2},
                                           NameCase{"Stranger", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.body); });

// The test does not lay down which body is tested last. It reads the winner from the first steps,
// checks that it stays the winner, then takes it away and expects the other one's number.
TEST(CharacterCheck, WithSeveralBodiesInOneStepTheLastTestedWinsEveryStep) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kCheck));
    // The volume reaches 2 units from the origin in x and z, so all three bodies are well inside
    // it together.
    stage.path("Arissa")->transform().setPosition({0.5f, 0, 0});
    stage.path("WitchFull")->transform().setPosition({-0.5f, 0, 0});
    stage.path("Stranger")->transform().setPosition({0, 0, 0.5f});
    stage.frames(4);  // the step they enter in reports no stay yet
    const int last = stage.game().playerNumber;
    // The test must stop here on any other number, because the steps below use it to choose which
    // body to move away.
    ASSERT_TRUE(last == 0 || last == 2) << last << ": the stranger changes nothing";
    for (int frame = 0; frame < 6; ++frame) {
        stage.frames(1);
        EXPECT_EQ(stage.game().playerNumber, last) << "the same one wins every step";
    }
    // With the winner gone the other one is the last tested.
    stage.path(last == 2 ? "WitchFull" : "Arissa")->transform().setPosition({0, 0, 30});
    stage.frames(3);
    // If WitchFull had won with 2, Arissa's 0 is expected now, and the other way round. The
    // stranger is still inside and must still not matter.
    EXPECT_EQ(stage.game().playerNumber, last == 2 ? 0 : 2);
}

// The volume ends at z = 2. A unit box centred at 2.6 begins at 2.1, just past that edge, while
// one centred at 1.4 ends at 1.9 and is fully inside.
TEST(CharacterCheck, ABodyJustOutsideTheVolumeChangesNothing) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kCheck));
    // The starting value differs from the 1 that UseTHis sets, so a contact made too early would
    // show in the first check.
    stage.game().playerNumber = 0;
    stage.path("UseTHis")->transform().setPosition({0, 0, 2.6f});  // the volume ends at 2
    stage.advance(0.5);
    EXPECT_EQ(stage.game().playerNumber, 0);
    stage.path("UseTHis")->transform().setPosition({0, 0, 1.4f});
    stage.advance(0.1);
    EXPECT_EQ(stage.game().playerNumber, 1);
}

// A character with five children, and what it lands on.
constexpr const char* kLanding = R"({"objects": [
  {"name": "WitchFull", "components": [{"type": "BoxCollider"}, {"type": "checkGround"}],
   "children": [{"name": "C0"}, {"name": "C1"}, {"name": "C2"}, {"name": "C3"}, {"name": "C4"}]},
  {"name": "Arissa", "components": [{"type": "BoxCollider"}, {"type": "checkGround"}],
   "children": [{"name": "C0"}, {"name": "C1"}, {"name": "C2"}, {"name": "C3"}, {"name": "C4"}]},
  {"name": "Ground", "tag": "ground", "components": [{"type": "BoxCollider"}]},
  {"name": "Wall", "tag": "wall", "components": [{"type": "BoxCollider"}]},
  {"name": "Rock", "components": [{"type": "BoxCollider"}]}
]})";

// One character touching one object in one level. The height is the moved child's expected local
// y, and it has no effect when no child moves.
struct LandingCase {
    const char* label;
    const char* character;
    const char* touched;
    int level;
    int movedChild;  // -1: none moves
    float y;
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

// Every child starts at the local origin and every child is checked, so moving the wrong one fails
// just as moving none does.
TEST_P(Landing, MovesTheCharactersAttachedChildOnlyForItsGround) {
    const LandingCase& c = GetParam();
    GameStage stage;
    // Saved before the load, so that the components find the level number when they start.
    stage.save(firebell::keys::levelCondiotions, c.level);
    ASSERT_TRUE(stage.load(kLanding));
    stage.frames(1);
    stage.collide(stage.path(c.character), stage.path(c.touched));
    engine::Transform& character = stage.path(c.character)->transform();
    // The index is cast to int for the comparison with -1. No index equals -1, so in those cases
    // all five children are expected at the origin.
    for (size_t i = 0; i < character.childCount(); ++i) {
        const engine::Vector3 expected = static_cast<int>(i) == c.movedChild
                                             ? engine::Vector3(0, c.y, 0)
                                             : engine::Vector3(0, 0, 0);
        EXPECT_EQ(character.child(i)->localPosition(), expected) << "child " << i;
    }
}

// Arissa moves child 2 to -5 on the ground and nothing at a wall, while WitchFull moves child 4 to
// -6 on either. An untagged object moves nothing, and neither does the ground in level 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Landing,
    ::testing::Values(LandingCase{"ArissaOnGround", "Arissa", "Ground", 1, 2, -5},
                      LandingCase{"ArissaAtWall", "Arissa", "Wall", 1, -1, 0},
                      LandingCase{"WitchOnGround", "WitchFull", "Ground", 1, 4, -6},
                      LandingCase{"WitchAtWall", "WitchFull", "Wall", 2, 4, -6},
                      LandingCase{"WitchOnUntagged", "WitchFull", "Rock", 1, -1, 0},
                      LandingCase{"WitchInLevel4", "WitchFull", "Ground", 4, -1, 0},
                      LandingCase{"ArissaInLevel4", "Arissa", "Ground", 4, -1, 0}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
