// Losing a level to something other than the clock: the failure triggers, the deaths of the
// player and of computer-driven characters, and the player health component's death test.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kits/ai_character_controller.h"
#include "engine/kits/mini_map.h"
#include "engine/kits/third_person_controller.h"
#include "engine/media/animator.h"
#include "engine/media/particle_system.h"
#include "game/level/player_health_controller.h"
#include "game/level/track_game_objects.h"
#include "game/state/progress_keys.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::trackGameObjects;
using firebell::testing::GameStage;
using ::testing::Contains;
using ::testing::Not;

const std::string kFixture = std::string(FIREBELL_LEVEL_FIXTURES) + "/../hazards.json";

// Loads the hazard scene and runs one frame, which leaves the level in its briefing until play()
// is called. The default is level 2, where the death of a companion does not lose the level.
struct HazardLevel : GameStage {
    explicit HazardLevel(int level = 2) {
        save(firebell::keys::levelCondiotions, level);
        EXPECT_TRUE(loadFile(kFixture));
        frames(1);
    }
    trackGameObjects& track() { return *path("Track")->getComponent<trackGameObjects>(); }
    // The briefing lasts about 5 s, and hazards such as the rock count only after it.
    void play() { advance(5.1); }
    int vibrations() { return runtime().device().vibrations; }
    // Counts lines that match exactly, not lines that contain the text. Both iterators must come
    // from the same container, so log() has to return a reference.
    size_t logged(const std::string& line) {
        return static_cast<size_t>(std::count(log().begin(), log().end(), line));
    }
};

// The defaults let a case name only the flags it sets, as in {.pause = true}.
struct Flags {
    bool crashed = false;
    bool timeOver = false;
    bool pause = false;
};

void setFlags(trackGameObjects& track, const Flags& f) {
    track.crashed = f.crashed;
    track.timeOver = f.timeOver;
    track.pause = f.pause;
}

TEST(WaterHazard, LosesTheLevelOnlyWhenNoFlagIsSetAndLaterWhenPaused) {
    struct Case {
        Flags flags;
        bool crashesNow;
        bool logsAndWaits;
    };
    // A set pause flag decides first: the loss is then logged and delayed whatever the other two
    // flags say. Without it, either crashed or timeOver is enough to make the water do nothing.
    const std::vector<Case> cases = {
        {{}, true, false},
        {{.crashed = true}, false, false},
        {{.timeOver = true}, false, false},
        {{.crashed = true, .timeOver = true}, false, false},
        {{.pause = true}, false, true},
        {{.crashed = true, .pause = true}, false, true},
        {{.timeOver = true, .pause = true}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "crashed " << c.flags.crashed << " timeOver "
                                          << c.flags.timeOver << " pause " << c.flags.pause);
        HazardLevel level;
        level.play();
        // The flags are set by hand after the briefing, so the game clock keeps running even in
        // the rows with pause set. The delayed call can therefore be timed in this test.
        setFlags(level.track(), c.flags);
        level.enter(level.find("Kid"), level.find("Water"));
        EXPECT_EQ(level.track().gameOver, c.crashesNow);
        EXPECT_EQ(level.vibrations(), c.crashesNow ? 1 : 0);
        // On the water, the line "GameOver" marks the delayed way only. An immediate loss does not
        // write it.
        EXPECT_EQ(level.logged("GameOver"), c.logsAndWaits ? 1u : 0u);
        // The delay is 1.3 s, checked at 1.2 s and at 1.4 s.
        level.advance(1.2);
        EXPECT_EQ(level.vibrations(), c.crashesNow ? 1 : 0);
        level.advance(0.2);
        // Read this as "if the row waits, then crashed is set". In the row that sets crashed
        // beforehand it holds from the start, so there the vibration count shows that the delayed
        // call ran.
        EXPECT_TRUE(level.track().crashed || !c.logsAndWaits) << "harrja 1.3 s later";
        EXPECT_EQ(level.vibrations(), (c.crashesNow || c.logsAndWaits) ? 1 : 0);
    }
}

TEST(WaterHazard, EnteredDuringAPauseFailsOnceTheGameRunsAgain) {
    HazardLevel level;
    level.play();
    level.track().pausetime();
    level.enter(level.find("Kid"), level.find("Water"));
    // About 0.5 s of the 1.3 s delay passes before time stops, so some 0.8 s remain. The one
    // second after resuming is enough to finish it.
    level.advance(3);  // frozen after 0.5 s: the delayed loss waits in game time
    EXPECT_FALSE(level.track().crashed);
    level.track().resumefunc();
    level.advance(1);
    EXPECT_TRUE(level.track().crashed);
    EXPECT_TRUE(level.track().gameOver);
}

TEST(TerrainHazard, OnlyTheFiremanLosesAndOnlyOnce) {
    HazardLevel level;
    level.play();
    // The kid goes first because a loss cannot be undone within the level, and a later check could
    // not tell who caused it.
    level.enter(level.find("Kid"), level.find("Terrain"));
    EXPECT_FALSE(level.track().crashed) << "a player body with another name";
    level.enter(level.find("FireMan Instance"), level.find("Terrain"));
    EXPECT_TRUE(level.track().crashed);
    EXPECT_TRUE(level.track().gameOver);
    EXPECT_EQ(level.vibrations(), 1);
    // The level is already lost, so neither the same hazard nor another one may vibrate or log
    // again.
    level.enter(level.find("FireMan Instance"), level.find("Terrain"));
    level.enter(level.find("Kid"), level.find("Water"));
    EXPECT_EQ(level.vibrations(), 1) << "a second hazard after a crash does nothing";
    EXPECT_EQ(level.logged("GameOver"), 1u);
}

TEST(RockHazard, ARockLeavingItsPlaceLosesOnlyOncePlayHasBegun) {
    HazardLevel level;
    // The cases that must not lose the level come before the one that does, since crashed stays
    // set from then on.
    level.exit(level.find("Boulder"), level.find("RockBed"));
    EXPECT_FALSE(level.track().crashed) << "during the briefing";
    level.play();
    level.exit(level.find("Pebble"), level.find("RockBed"));
    EXPECT_FALSE(level.track().crashed) << "not a rock";
    level.enter(level.find("Boulder"), level.find("RockBed"));
    EXPECT_FALSE(level.track().crashed) << "entering is no loss";
    level.exit(level.find("Boulder"), level.find("RockBed"));
    EXPECT_TRUE(level.track().crashed);
    EXPECT_TRUE(level.track().gameOver);
    // A rock loses the level without a vibration, unlike the water and the terrain.
    EXPECT_EQ(level.vibrations(), 0);
}

TEST(PlayerDeath, NoHealthLeftLosesTheLevel) {
    HazardLevel level;
    level.play();
    auto& fireman = *level.find("FireMan Instance")->getComponent<engine::ThirdPersonController>();
    int deaths = 0;
    // The handler is added next to the level's own, so the test can count deaths while the level
    // still reacts to them.
    fireman.addDeathHandler([&](engine::GameObject& who) {
        EXPECT_EQ(who.name(), "FireMan Instance");
        ++deaths;
    });
    // Half a point of health is still alive: the loss needs zero, not a value that rounds to it.
    fireman.currentHealth = 0.5f;
    level.frames(2);
    EXPECT_FALSE(level.track().crashed);
    fireman.currentHealth = 0;
    // Two frames pass so that a death reported on each frame would show up as a count of 2.
    level.frames(2);
    EXPECT_TRUE(fireman.isDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(level.logged("playerDead"), 1u);
    EXPECT_TRUE(level.track().crashed);
    EXPECT_TRUE(level.track().gameOver);
}

TEST(AIDeath, EnemiesCountAndLeaveTheMapAndACompanionMattersOnlyInLevelOne) {
    struct Case {
        const char* who;
        int level;
        const char* line;
        bool crashes;
        int enemies;
    };
    // An enemy's death raises enemiesCount and never loses the level here. A companion's death
    // loses level 1 and passes without a line or a count in level 2.
    const std::vector<Case> cases = {
        {"Brute", 1, "enemy died", false, 1},
        {"Friend", 1, "friend died", true, 0},
        {"Friend", 2, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " in level " + std::to_string(c.level));
        HazardLevel level(c.level);
        level.play();
        auto& ai = *level.find(c.who)->getComponent<engine::AICharacterController>();
        int deaths = 0;
        ai.addDeathHandler([&](engine::GameObject&) { ++deaths; });
        ai.takeDamage(1000);
        level.frames(2);
        EXPECT_TRUE(ai.isDead);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(level.track().crashed, c.crashes);
        EXPECT_EQ(level.game().enemiesCount, c.enemies);
        if (c.line) {
            EXPECT_EQ(level.logged(c.line), 1u);
        }
        // The sum also covers the row without a line, where neither message may appear, and it
        // catches a character counted as the wrong kind.
        EXPECT_EQ(level.logged("friend died") + level.logged("enemy died"), c.line ? 1u : 0u);
    }
    // Here health is set to zero directly instead of through takeDamage, so the character's own
    // check on a frame must find the death. The object itself remains in the scene and only its
    // map icon goes.
    HazardLevel level(1);
    level.find("Brute")->getComponent<engine::AICharacterController>()->currentHealth = 0;
    level.frames(2);
    EXPECT_EQ(engine::MapIcon::findIn(*level.path("Brute")), nullptr) << "off the map";
}

TEST(PlayerHealth, ParticleHitsWearTheFiremanDownAndLoseTheLevelTwoSecondsAfterTheLastHealth) {
    HazardLevel level;
    level.play();
    engine::GameObject& fireman = *level.find("FireMan Instance");
    auto& health = *fireman.getComponent<firebell::PlayerHealthController>();
    auto& character = *fireman.getComponent<engine::ThirdPersonController>();
    // The particle system is there only to deliver hits. emitHit reports each one directly, so the
    // test does not depend on where particles fly.
    auto& flames = level.create("Flames").addComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(level.game().healthValue, 100);

    // Each hit takes 2 points, so two hits lead from 5 to 3 to 1. That is still alive, and the
    // animator stays on.
    character.currentHealth = 5;
    flames.emitHit(fireman);
    flames.emitHit(fireman);
    EXPECT_EQ(health.count, 2);
    EXPECT_FLOAT_EQ(character.currentHealth, 1);
    EXPECT_TRUE(level.path("FireMan Instance/model")->getComponent<engine::Animator>()->enabled());

    // The third hit uses up the last point, and the animator is switched off within the call,
    // before any frame runs.
    flames.emitHit(fireman);
    EXPECT_FALSE(level.path("FireMan Instance/model")->getComponent<engine::Animator>()->enabled());
    // The character's own check loses the level at once; the component's call 2 s later finds
    // it lost and adds nothing.
    level.frames(1);
    EXPECT_TRUE(level.track().crashed);
    // The component's delayed call has run by now, which sets once. The single "playerDead" line
    // shows that it did not lose the level a second time.
    level.advance(2.1);
    EXPECT_TRUE(health.once);
    EXPECT_EQ(level.logged("playerDead"), 1u);
}

TEST(PlayerHealth, AnEnemyTouchingAHealthyPlayerIsNoLoss) {
    HazardLevel level;
    level.play();
    level.collide(level.find("FireMan Instance"), level.find("Brute"));
    // The wait is longer than the component's 2 s delay, so a loss started by the touch would have
    // shown by now.
    level.advance(2.5);
    EXPECT_FALSE(level.track().crashed);
    EXPECT_FALSE(
        level.find("FireMan Instance")->getComponent<firebell::PlayerHealthController>()->once);
}

TEST(PlayerHealth, AnEnemyTouchingAPlayerWithoutHealthLosesTheLevelTwoSecondsLater) {
    HazardLevel level;
    level.play();
    auto& character =
        *level.find("FireMan Instance")->getComponent<engine::ThirdPersonController>();
    character.isDead = true;  // dead already, so only the health component decides
    character.currentHealth = 0;
    level.collide(level.find("FireMan Instance"), level.find("Brute"));
    // At 1.9 s the controls are already off the screen although the level is not yet lost. The
    // loss itself follows at 2 s.
    level.advance(1.9);
    EXPECT_FALSE(level.track().crashed);
    EXPECT_FLOAT_EQ(level.path("HUD/pause")->transform().localPosition().y, 20);
    level.advance(0.2);
    EXPECT_TRUE(level.track().crashed);
    EXPECT_TRUE(level.track().gameOver);
}

}  // namespace
