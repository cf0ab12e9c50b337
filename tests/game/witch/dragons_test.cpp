// A dragon's fire-breathing cycle, its flinch, its flames' burn, its health bar and its body.
#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/kits/ai_character_controller.h"
#include "engine/kits/third_person_controller.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::testing::GameStage;
using ::testing::Contains;
using ::testing::Not;

// The numbers here feed the tests: the dragon's 80 health and the bar's width of 3 give the
// expected widths, and hideTime 2 gives the life of the body. Flames and Player stand apart, so
// burning starts when a test brings a body in.
constexpr const char* kDragon = R"({
  "assets": {"roar": {"type": "audioClip", "length": 2}},
  "objects": [
    {"name": "dragonFireSound", "components": [{"type": "AudioSource", "clip": "roar", "loop": true}]},
    {"name": "Dragon", "components": [{"type": "BoxCollider"}, {"type": "dragonHit"},
        {"type": "AICharacterController", "maxHealth": 80}],
     "children": [
       {"name": "Model", "components": [{"type": "Animator"}]},
       {"name": "Fire", "components": [{"type": "dragonFire"}],
        "children": [{"name": "FlameA"}, {"name": "FlameB"}]},
       {"name": "Bar", "scale": [3, 0.3, 0.3], "components": [{"type": "dragonBar"}]}]},
    {"name": "Sword", "tag": "weapon", "components": [{"type": "BoxCollider"}]},
    {"name": "Stone", "tag": "Untagged", "components": [{"type": "BoxCollider"}]},
    {"name": "Body", "active": false, "components": [{"type": "hideDeadDragons", "hideTime": 2}]},
    {"name": "Flames", "position": [0, 0, 50], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "dragonFlame"}]},
    {"name": "Player", "tag": "Player", "position": [0, 0, 60], "components": [{"type": "ThirdPersonController"}, {"type": "BoxCollider"},
        {"type": "Rigidbody", "isKinematic": true}]}
  ]
})";

// Runs of one state of the flames, in whole seconds, over `seconds` of play from creation.
struct Runs {
    // Lengths of the finished runs with the flames shown and hidden. The flag turns false if the
    // sound is out of step at a switch, and also if the two flames ever differ.
    std::vector<double> burning, out;
    bool soundFollowed = true;
};

// Looks at FlameA after every frame and, when it switches, stores the length of the run that just
// ended. The run still going at the end is dropped. Lengths are rounded to a tenth of a second, so
// one that reads 4.02 because switches are seen on frames becomes 4 and can be compared exactly in
// a set.
Runs watchFlames(GameStage& stage, double seconds) {
    Runs runs;
    engine::GameObject& a = *stage.path("Dragon/Fire/FlameA");
    engine::GameObject& b = *stage.path("Dragon/Fire/FlameB");
    auto& sound = *stage.path("dragonFireSound")->getComponent<engine::AudioSource>();
    bool on = a.activeSelf();
    double since = 0;
    const double frame = stage.frameTime();
    const int count = static_cast<int>(seconds / frame);
    for (int i = 1; i <= count; ++i) {
        stage.frames(1);
        const bool now = a.activeSelf();
        if (b.activeSelf() != now) runs.soundFollowed = false;
        if (now == on) continue;
        // After the first switch the sound plays exactly while the flames show.
        if (sound.isPlaying() != now) runs.soundFollowed = false;
        (on ? runs.burning : runs.out).push_back(std::round((i * frame - since) * 10) / 10);
        since = i * frame;
        on = now;
    }
    return runs;
}

TEST(DragonFire, BurnsFourToSixWholeSecondsThenPausesTwoToFourOnAndOn) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kDragon));
    EXPECT_TRUE(stage.path("Dragon/Fire/FlameA")->activeSelf()) << "flames shown from the start";
    // Even the longest cycle, 6 s burning and 4 s out, fits 20 times into 200 s, which is where
    // the minimum of 20 runs comes from.
    const Runs runs = watchFlames(stage, 200);
    ASSERT_GE(runs.burning.size(), 20u);
    ASSERT_GE(runs.out.size(), 20u);
    const std::set<double> burns(runs.burning.begin(), runs.burning.end());
    const std::set<double> pauses(runs.out.begin(), runs.out.end());
    // Comparing whole sets checks both ways: a length outside 4 to 6 fails, and so does one of the
    // three that never came up.
    EXPECT_EQ(burns, (std::set<double>{4, 5, 6})) << "every length, and only those";
    EXPECT_EQ(pauses, (std::set<double>{2, 3, 4}));
    EXPECT_TRUE(runs.soundFollowed) << "the shared sound stops and plays with the flames";
}

// The collision happens on the dragon, but the trigger is counted on the animator of its child
// Model. The stone goes first, so the count of 1 afterwards belongs to the sword alone.
TEST(DragonHit, OnlyAWeaponMakesTheModelFlinch) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kDragon));
    stage.frames(1);
    auto& model = *stage.path("Dragon/Model")->getComponent<engine::Animator>();
    stage.collide(stage.path("Dragon"), stage.path("Stone"));
    EXPECT_EQ(model.triggerCount("getHit"), 0);
    EXPECT_THAT(stage.log(), Not(Contains("UntaggedcoliderName")));
    stage.collide(stage.path("Dragon"), stage.path("Sword"));
    EXPECT_EQ(model.triggerCount("getHit"), 1);
    EXPECT_THAT(stage.log(), Contains("weaponcoliderName"));
}

TEST(DragonBar, ItsWidthFollowsTheDragonsHealth) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kDragon));
    auto& dragon = *stage.path("Dragon")->getComponent<engine::AICharacterController>();
    engine::Transform& bar = stage.path("Dragon/Bar")->transform();
    // The damage adds up from step to step. Health goes 80, 60, 20 and then 0, and the width is 3
    // * health / 80: 60 gives 2.25 and 20 gives 0.75. The last hit of 100 exceeds the 20 left, and
    // the width must stop at 0 and not turn negative.
    const struct {
        float damage;
        float width;
    } steps[] = {{0, 3}, {20, 2.25f}, {40, 0.75f}, {100, 0}};
    for (const auto& s : steps) {
        dragon.takeDamage(s.damage);
        // The bar is read one frame after the damage, when it has had the chance to follow the new
        // health.
        stage.frames(1);
        EXPECT_NEAR(bar.localScale().x, s.width, 1e-4f) << "after " << s.damage;
        EXPECT_NEAR(bar.localScale().y, 0.3f, 1e-4f);
    }
}

// Five seconds pass while the body is hidden, longer than its hideTime of 2. If the time ran from
// the loading of the scene, the body would be gone too soon after being shown.
TEST(DeadDragon, ABodyShownLaterGoesHideTimeAfterItIsShown) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kDragon));
    stage.advance(5);
    // The reference turns false once the object is destroyed, so it can still be tested then,
    // which a plain pointer could not.
    engine::Ref<engine::GameObject> body = stage.path("Body");
    body->setActive(true);
    // The checks at 1.9 s and 2.1 s lie on either side of the 2 s limit.
    stage.advance(1.9);
    EXPECT_TRUE(body);
    stage.advance(0.2);
    EXPECT_FALSE(body);
}

TEST(DragonFlames, BurnThePlayerStandingInThemByTheSecond) {
    GameStage stage;
    ASSERT_TRUE(stage.load(kDragon));
    stage.frames(1);
    auto& player = *stage.path("Player")->getComponent<engine::ThirdPersonController>();
    // The stay ends after 2 s although the test runs for 2.5 s, so the loss must stop at 20 and
    // leave 80. The tolerance of 0.5 is worth 0.05 s of burning.
    stage.stay(stage.path("Flames"), stage.path("Player"), 2);
    stage.advance(2.5);
    EXPECT_NEAR(player.currentHealth, 80, 0.5f) << "10 a second for 2 s";
    // The dragon's own body in the flames is no player.
    auto& dragon = *stage.path("Dragon")->getComponent<engine::AICharacterController>();
    // At the player's rate, a second in the flames would cost 10 and leave 70. The dragon must
    // still have its full 80.
    stage.stay(stage.path("Flames"), stage.path("Dragon"), 1);
    stage.advance(1.5);
    EXPECT_FLOAT_EQ(dragon.currentHealth, 80);
}

}  // namespace
