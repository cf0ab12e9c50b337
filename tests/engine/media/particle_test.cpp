/*
 * Checks how particle systems start and stop along the object tree, how hits are delivered, and
 * when an effect ends by itself. Play and stop act on a system and, unless told otherwise, on
 * those of its descendants. Hits go from the emitting system to the components of the object hit,
 * where a Probe lists them. Durations are measured in game time, so the time scale matters as well
 * as the number of frames.
 */
#include <gmock/gmock.h>

#include "engine/media/particle_system.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::ParticleSystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ParticleTest : ::testing::Test {
    MediaStage stage;

    static ParticleSystem& add(engine::GameObject& o) {
        auto& s = o.addComponent<ParticleSystem>();
        // A new system plays on awake, so it is stopped to give tests a silent start. Passing
        // false leaves systems further down as they are.
        s.stop(false);
        return s;
    }
};

TEST_F(ParticleTest, ChildrenPlayAndStopWithTheirParentUnlessToldOtherwise) {
    auto& fire = stage.create("fire");
    auto& smoke = fire.createChild("smoke");
    auto& sparks = smoke.createChild("sparks");
    sparks.setActive(false);
    ParticleSystem& parent = add(fire);
    ParticleSystem& child = add(smoke);
    ParticleSystem& grandchild = add(sparks);

    parent.play();
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());  // inactive systems are ready when shown

    parent.stop(/*withChildren=*/false);
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    // The parent has already stopped, yet the call still has to pass on to its descendants.
    parent.stop();
    EXPECT_FALSE(child.isPlaying());
    EXPECT_FALSE(grandchild.isPlaying());

    parent.play(/*withChildren=*/false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleTest, HitReachesEveryComponentOfTheHitObjectButNotTheEmitter) {
    auto& dragonFire = stage.create("dragonFire");
    ParticleSystem& flames = add(dragonFire);
    auto& emitterProbe = dragonFire.addComponent<Probe>();
    auto& player = stage.create("Player");
    auto& health = player.addComponent<Probe>();
    auto& other = player.addComponent<Probe>();
    other.setEnabled(false);

    flames.emitHit(player);
    EXPECT_THAT(health.calls, ElementsAre("particle:dragonFire"));
    EXPECT_THAT(other.calls, ElementsAre("particle:dragonFire"));
    EXPECT_THAT(emitterProbe.calls, IsEmpty());

    player.setActive(false);
    flames.emitHit(player);
    // An inactive object receives nothing, and the attempt is not counted as a hit either.
    EXPECT_EQ(health.calls.size(), 1u);
    EXPECT_EQ(flames.hitCount(), 1);
}

TEST_F(ParticleTest, OneShotEffectEndsAfterItsDurationOfGameTime) {
    auto& blast = stage.create("blast");
    auto& effect = blast.addComponent<ParticleSystem>();  // plays on awake
    effect.looping = false;
    effect.duration = 0.5f;
    ASSERT_TRUE(effect.isPlaying());

    stage.runtime().setTimeScale(0);
    // Two seconds are four times the duration, but at scale 0 none of it counts.
    stage.advance(2);
    EXPECT_TRUE(effect.isPlaying());  // a frozen game freezes its effects

    stage.runtime().setTimeScale(1);
    // 29 frames of 1/60 second are about 0.483 seconds, and the 30th reaches 0.5.
    stage.frames(29);
    EXPECT_TRUE(effect.isPlaying());
    stage.frames(1);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleTest, ReactivatedEffectPlaysAgain) {
    auto& flame = stage.create("flame");
    auto& effect = flame.addComponent<ParticleSystem>();
    flame.setActive(false);
    EXPECT_FALSE(effect.isPlaying());
    // Nothing calls play here; activation alone restarts the effect.
    flame.setActive(true);
    EXPECT_TRUE(effect.isPlaying());
}

}  // namespace
}  // namespace firebell_test
