// Fires and the water hose: the fireman burning while he stands in a fire, water time adding up
// until a fire is out, the last fire winning the level, and the hose's power.
#include <gmock/gmock.h>

#include <string>

#include "engine/input/input.h"
#include "engine/kits/third_person_controller.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"
#include "engine/ui/image.h"
#include "game/level/collision_detector.h"
#include "game/level/track_game_objects.h"
#include "game/missions/school/particles_collision.h"
#include "game/missions/school/water_hose_effect.h"
#include "game/state/progress_keys.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::particlesCollision;
using firebell::testing::GameStage;
using ::testing::Contains;
using ::testing::Not;

struct FireLevel : GameStage {
    // The level number is saved before the scene loads, so the scene starts up with it in place;
    // it settles how many fire places there are. A failed load is only recorded, because ASSERT
    // macros cannot be used in a constructor, and the test body still runs after it.
    explicit FireLevel(int level = 2) {
        save(firebell::keys::levelCondiotions, level);
        EXPECT_TRUE(loadFile(std::string(FIREBELL_SCHOOL_FIXTURES) + "/fire_level.json"));
    }
    /// First frame and the briefing: play has begun and the health bar is shown.
    void play() { advance(5.6); }
    // This helper and the ones that read a component dereference path() unchecked, so the named
    // object and its component must be in the scene at the time of the call.
    firebell::trackGameObjects& track() {
        return *path("Track")->getComponent<firebell::trackGameObjects>();
    }
    // The reference is good only while the fire's object exists. A fire is removed about 3 s after
    // it goes out, so checks made after that compare path() with null instead of calling this.
    particlesCollision& fire(const char* name) {
        return *path(name)->getComponent<particlesCollision>();
    }
    float health() {
        return path("FireMan Instance")
            ->getComponent<engine::ThirdPersonController>()
            ->currentHealth;
    }
    bool bloodOn() { return path("HUD/blood")->getComponent<engine::Image>()->enabled(); }
    // A fire tells the fireman by two different objects: burning starts when the child returned by
    // entering() goes in and ends when this root comes out. Each enter or exit call has to name
    // the right one.
    engine::GameObject* fireman() { return path("FireMan Instance"); }
    engine::GameObject* entering() { return path("FireMan Instance/FireMan"); }
    engine::GameObject* water() { return path("FireMan Instance/WaterSpray/Water"); }
    bool won() { return path("PakingPoint")->getComponent<firebell::collisionDetector>()->gameWin; }
};

// He goes in during the briefing and is not sent in again. The overlay comes on at once, while the
// damage waits for play to begin and then starts without a new entry.
TEST(Fire, BurnsTheFiremanEightPerSecondWhileTheHealthBarIsShown) {
    FireLevel level;
    level.frames(1);
    level.enter(level.entering(), level.path("Fire1"));
    EXPECT_TRUE(level.bloodOn());
    level.advance(1);
    EXPECT_FLOAT_EQ(level.health(), 100) << "no burning during the briefing";

    level.play();
    // Read after play(), since part of its 5.6 s may already have cost health. From here 2 s at 8
    // per second take 16.
    const float before = level.health();
    level.advance(2);
    EXPECT_NEAR(before - level.health(), 16, 0.2f);
    EXPECT_TRUE(level.bloodOn());

    level.exit(level.fireman(), level.path("Fire1"));
    EXPECT_FALSE(level.bloodOn());
    const float after = level.health();
    level.advance(1);
    EXPECT_FLOAT_EQ(level.health(), after);
}

// Tries the two pairings that must have no effect: the root going in, which costs nothing, and the
// child coming out, which leaves the burning on.
TEST(Fire, KnowsTheFiremanByOneColliderGoingInAndTheOtherComingOut) {
    FireLevel level;
    level.play();
    level.enter(level.fireman(), level.path("Fire1"));
    level.advance(0.5);
    EXPECT_FLOAT_EQ(level.health(), 100) << "\"FireMan Instance\" does not start the burning";

    level.enter(level.entering(), level.path("Fire1"));
    level.exit(level.entering(), level.path("Fire1"));
    level.advance(0.5);
    // Half a second at 8 per second takes 4, leaving about 96; had the exit counted, health would
    // still be near 100.
    EXPECT_LT(level.health(), 97) << "\"FireMan\" does not end it";
    EXPECT_TRUE(level.fire("Fire1").healthDecreaseStart);
}

TEST(Fire, WaterTimeAddsUpAcrossBreaksAndCountsOnlyWhileTheSprayIsOn) {
    FireLevel level;
    level.play();
    auto& fire = level.fire("Fire1");  // needs 3.5 s
    level.track().throwWater();
    // The entry follows throwWater() because the water is a child of the spray object, which
    // stopWater() deactivates.
    level.enter(level.water(), level.path("Fire1"));
    EXPECT_THAT(level.log(), Contains("collided"));
    level.advance(2);
    level.track().stopWater();
    level.advance(1);
    EXPECT_NEAR(fire.fireTime, 2, 0.05f);
    EXPECT_FALSE(fire.waterThrow) << "the water left with the spray";

    level.track().throwWater();
    // Turning the spray back on does not resume the count: stopWater() cleared waterThrow, and
    // only the new entry below sets the water to work again.
    level.advance(1);
    EXPECT_NEAR(fire.fireTime, 2, 0.05f) << "no water in the fire";
    level.enter(level.water(), level.path("Fire1"));
    // The 2 s kept from before plus 1.4 make 3.4, just short of 3.5; the next 0.2 brings 3.6 and
    // puts the fire out.
    level.advance(1.4);
    EXPECT_FALSE(fire.oneTimeIncrement);
    level.advance(0.2);
    EXPECT_TRUE(fire.oneTimeIncrement);
    EXPECT_FLOAT_EQ(level.game().targetedAreas, 1);
    EXPECT_THAT(level.log(), Contains("1=targetAreas"));
    EXPECT_FALSE(level.path("Fire1")->getComponent<engine::ParticleSystem>()->isPlaying());

    level.advance(1);
    EXPECT_FLOAT_EQ(level.game().targetedAreas, 1) << "a fire goes out once";
}

// fireTime has had no water and still meets a target of 0, so reaching the target is enough. Fire1
// keeps its own target and stays alight, which shows that each is judged separately.
TEST(Fire, WithATargetOfZeroGoesOutOnTheFirstFrame) {
    FireLevel level;
    level.fire("Fire2").targetTimeToStopFire = 0;
    level.frames(1);
    EXPECT_TRUE(level.fire("Fire2").oneTimeIncrement);
    EXPECT_FALSE(level.fire("Fire1").oneTimeIncrement);
    EXPECT_FLOAT_EQ(level.game().targetedAreas, 1);
}

TEST(Fire, TheLastFireWinsTwoSecondsAfterItsFlamesDieDown) {
    struct Case {
        int level;  // level 1 has one fire place, level 2 three
        bool wins;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        FireLevel level(c.level);
        level.play();
        level.fire("Fire1").targetTimeToStopFire = 0;
        level.frames(1);  // out: the flames take 1 s, then 2 s more
        // The end comes 3 s after the fire goes out, so 2.9 s falls just before it and 3.1 s just
        // after. With three fire places one fire is not enough to win, yet its object is removed
        // at the same moment.
        level.advance(2.9);
        EXPECT_FALSE(level.won());
        EXPECT_NE(level.path("Fire1"), nullptr);
        level.advance(0.2);
        EXPECT_EQ(level.won(), c.wins);
        EXPECT_EQ(level.path("Fire1"), nullptr) << "the burnt-out fire is removed";
    }
}

// No exit is ever sent here, so the removal itself has to end the burning and clear the overlay.
// Otherwise the fireman would go on losing health to a fire that no longer exists.
TEST(Fire, BurningGoesOnAfterTheFireIsOutUntilItIsRemovedAndThenTheOverlayStops) {
    FireLevel level;
    level.play();
    level.enter(level.entering(), level.path("Fire1"));
    level.fire("Fire1").targetTimeToStopFire = 0;
    level.advance(2);
    EXPECT_NEAR(level.health(), 100 - 16, 0.3f) << "8 per second, out or not";
    EXPECT_TRUE(level.bloodOn());
    level.advance(1.5);  // removed 3 s after it went out, with the fireman still inside
    EXPECT_EQ(level.path("Fire1"), nullptr);
    EXPECT_FALSE(level.bloodOn());
    const float left = level.health();
    level.advance(1);
    EXPECT_FLOAT_EQ(level.health(), left);
}

// Closing the hose lets the power sink gradually, and emission follows the power, not the flag: it
// is still on 0.2 s after closing, above 5.5, and off 2 s later, below 5.5.
TEST(WaterHose, RunsAtFullPowerWhileOpenAndDribblesToAStopWhenClosed) {
    FireLevel level;
    level.play();
    auto& hose =
        *level.path("FireMan Instance/WaterSpray")->getComponent<firebell::waterHoseEffect>();
    auto& water = *level.water()->getComponent<engine::ParticleSystem>();

    level.track().throwWater();
    EXPECT_TRUE(level.game().startWaterThrowing);
    level.advance(2);
    EXPECT_NEAR(hose.power(), 20, 0.01f);
    EXPECT_FLOAT_EQ(water.startSpeed, hose.power());
    EXPECT_TRUE(water.emissionEnabled);

    // Closed, but still shown (the spray object hides with stopWater, which also closes it).
    level.game().startWaterThrowing = false;
    level.advance(0.2);
    EXPECT_GT(hose.power(), 5.5f);
    EXPECT_TRUE(water.emissionEnabled);
    level.advance(2);
    EXPECT_LT(hose.power(), 5.5f);
    EXPECT_FALSE(water.emissionEnabled);

    auto& spray = *level.water()->getComponent<engine::Renderer>();
    // The key toggles only the water's renderer: the first tap hides it and the second shows it
    // again, whatever the hose's power is.
    level.input().tap("Alpha1");
    level.frames(2);
    EXPECT_FALSE(spray.enabled());
    level.input().tap("Alpha1");
    level.frames(2);
    EXPECT_TRUE(spray.enabled());

    level.track().stopWater();
    EXPECT_FALSE(level.game().startWaterThrowing);
    EXPECT_FALSE(level.path("FireMan Instance/WaterSpray")->activeSelf());
}

}  // namespace
