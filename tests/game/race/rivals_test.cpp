// The rivals' jumps: the lift over 0.2 s on entering a spot, the set-down 0.7 s after leaving it,
// the lock that spans to 1 s after landing, and the bodies a spot ignores.
#include <gmock/gmock.h>

#include "engine/kits/navigation_agent.h"
#include "engine/media/animator.h"
#include "game/modes/race/race_gameplay.h"
#include "tests/game/race/race_stage.h"

namespace {

using firebell::enemyJumpHandler;
using firebell::testing::RaceStage;

// Each rival is a pair: the parent has the agent and the animator, the tagged child has the
// collider and the jump handler. Tests therefore send "a" into a spot but measure the lift on
// "RivalA".
constexpr const char* kSpots = R"(
    {"name": "Spot1", "position": [100, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "enemyJump"}]},
    {"name": "Spot2", "position": [200, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "enemyJump"}]},
    {"name": "RivalA", "position": [0, 0, -100], "components": [{"type": "NavigationAgent"}, {"type": "Animator"}],
     "children": [{"name": "a", "tag": "Enemy3", "components": [{"type": "BoxCollider"}, {"type": "enemyJumpHandler"}]}]},
    {"name": "RivalB", "position": [0, 0, -200], "components": [{"type": "NavigationAgent"}, {"type": "Animator"}],
     "children": [{"name": "b", "tag": "Enemy3", "components": [{"type": "BoxCollider"}, {"type": "enemyJumpHandler"}]}]})";

// The lift is read from the agent's base offset, so this takes the parent's name.
float offset(RaceStage& s, const char* rival) {
    return s.find(rival)->getComponent<engine::NavigationAgent>()->baseOffset;
}

// The lock sits on the handler, so this takes the child's name.
bool locked(RaceStage& s, const char* collider) {
    return s.find(collider)->getComponent<enemyJumpHandler>()->EnemyJumpControl;
}

// Follows one jump from entry to the release of the lock, sampling just before and after each
// change.
TEST(RivalJump, RisesInAFifthOfASecondAndComesDownAfterLeaving) {
    RaceStage s;
    s.start(1, kSpots);
    s.enter(s.find("a"), s.find("Spot1"));
    EXPECT_TRUE(locked(s, "a"));
    EXPECT_EQ(s.logged("collided"), 1);
    // Halfway through the 0.2 s rise, so half of the 0.2 lift.
    s.advance(0.1);
    EXPECT_NEAR(offset(s, "RivalA"), 0.1f, 0.02f);
    s.advance(0.1);
    EXPECT_FLOAT_EQ(offset(s, "RivalA"), 0.2f) << "up after 0.2 s";
    s.advance(2);
    EXPECT_FLOAT_EQ(offset(s, "RivalA"), 0.2f) << "stays up while in the spot";
    s.exit(s.find("a"), s.find("Spot1"));
    // Just short of the 0.7 s wait, so still fully up. The next step reaches 0.8 s, halfway down,
    // and the one after reaches 0.92 s, past the landing at 0.9 s.
    s.advance(0.68);
    EXPECT_FLOAT_EQ(offset(s, "RivalA"), 0.2f);
    s.advance(0.12);
    EXPECT_NEAR(offset(s, "RivalA"), 0.1f, 0.02f);
    s.advance(0.12);
    EXPECT_FLOAT_EQ(offset(s, "RivalA"), 0) << "down 0.9 s after leaving";
    // Now 1.87 s after leaving. The lock holds until 1.9 s, which is 1 s after landing.
    s.advance(0.95);
    EXPECT_TRUE(locked(s, "a"));
    s.enter(s.find("a"), s.find("Spot2"));
    EXPECT_EQ(s.logged("collided"), 1) << "a spot within 1 s of landing";
    // At 1.97 s the lock is open, so the refused entry into the second spot did not extend it.
    s.advance(0.1);
    EXPECT_FALSE(locked(s, "a"));
    const auto& jumps = s.find("RivalA")->getComponent<engine::Animator>()->calls();
    // The refused entry must not start the animation again either.
    EXPECT_EQ(std::count_if(jumps.begin(), jumps.end(),
                            [](const engine::AnimatorCall& c) { return c.name == "jump"; }),
              1);
}

// Both rivals use the same spot 1 s apart, so a lock kept by the spot or shared between rivals
// would show up here.
TEST(RivalJump, IgnoresThePlayerAndKeepsEachRivalsOwnLock) {
    RaceStage s;
    s.start(1, kSpots);
    s.enter(s.pony(), s.find("Spot1"));
    EXPECT_EQ(s.logged("collided"), 0);
    s.enter(s.find("a"), s.find("Spot1"));
    s.exit(s.find("a"), s.find("Spot1"));
    s.advance(1);
    s.enter(s.find("b"), s.find("Spot1"));
    s.exit(s.find("b"), s.find("Spot1"));
    s.advance(1.0);  // 2 s after a left: a's lock is open, b's not
    EXPECT_FALSE(locked(s, "a"));
    EXPECT_TRUE(locked(s, "b"));
    // Rival b left 2 s ago, past its own 1.9 s, so it is unlocked and back on the ground.
    s.advance(1.0);
    EXPECT_FALSE(locked(s, "b"));
    EXPECT_FLOAT_EQ(offset(s, "RivalB"), 0);
}

}  // namespace
