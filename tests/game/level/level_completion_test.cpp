// Winning: finish zones, the normal win and its panel, the goal check, the unlock of the next
// level, the rating prompt over the panel, and the last fire.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/kits/kits.h"
#include "engine/kits/rating_prompt.h"
#include "engine/media/particle_system.h"
#include "engine/ui/text.h"
#include "game/level/fire_effect.h"
#include "game/state/progress_keys.h"
#include "tests/game/level/level_stage.h"

namespace {

using firebell::trackGameObjects;
using firebell::keys::Level;
using firebell::testing::LevelStage;
using ::testing::ElementsAre;

// The log lines written from `from` on.
std::vector<std::string> logSince(LevelStage& stage, size_t from) {
    // `from` must not be greater than the log's present size. The lines are copied, so the result
    // stays as it is when the log grows.
    return {stage.log().begin() + static_cast<long>(from), stage.log().end()};
}

TEST(Win, APlayerReachingTheFinishZoneWinsAndThePanelFollows) {
    LevelStage stage;
    // The unlocked level equals the level played, which is the condition for the win to raise it,
    // here from 4 to 5.
    stage.save(Level, 4);
    stage.playLevel(4);
    stage.advance(1.5);
    trackGameObjects& track = stage.track();
    const int adsBefore = stage.interstitialsShown();

    stage.enter(stage.path("Player"), stage.path("FinishZone"));
    EXPECT_TRUE(stage.goal().gameWin);
    EXPECT_FALSE(track.starttime);
    EXPECT_FALSE(stage.active("Controls1"));
    EXPECT_EQ(stage.saved(Level), 5);
    // The win takes two steps of about 1 s. First the clock and the pause button leave, with the
    // sound still running, and then the panel slides in, the sound pauses and the advert is shown.
    stage.advance(1.05);
    EXPECT_FLOAT_EQ(stage.y("HUD/pause"), 20);
    EXPECT_FLOAT_EQ(stage.y("HUD/Timer"), 20);
    EXPECT_FLOAT_EQ(track.timetxt->color.a, 0) << "the clock text fades when the panel comes";
    EXPECT_FALSE(stage.audioPaused());
    stage.advance(1.05);
    EXPECT_FLOAT_EQ(stage.y("HUD/LevelComplete"), 0);
    EXPECT_FLOAT_EQ(stage.y("HUD/Congrats"), 20);
    EXPECT_TRUE(stage.audioPaused());
    EXPECT_EQ(stage.interstitialsShown(), adsBefore + 1);
    // A win pauses the sound but leaves the time scale at 1, while a loss stops the game clock.
    EXPECT_EQ(stage.timeScale(), 1);
}

TEST(Win, OnlyAPlayerBodyCounts) {
    LevelStage stage;
    stage.playLevel(1);
    // The zone reacts to bodies of the player only, so another object entering it changes nothing.
    stage.enter(stage.path("Stranger"), stage.path("FinishZone"));
    EXPECT_FALSE(stage.goal().gameWin);
}

TEST(Win, RaisesTheUnlockedLevelOnlyForTheLevelThatEqualsIt) {
    struct Case {
        int played, unlocked;
        bool goalCheck;
        int after;
        const char* panel;
    };
    // The unlocked level rises by one only when it equals the level played. The normal win stops
    // doing so at 9, so 9 stays 9, while the goal check goes on from 9 to 10 and from 19 to 20,
    // and stops at 20. Levels 1 to 8 show LevelComplete. Those from 9 up, and those below 1, show
    // Congrats.
    const std::vector<Case> cases = {
        {4, 4, false, 5, "LevelComplete"}, {4, 5, false, 5, "LevelComplete"},
        {3, 5, false, 5, "LevelComplete"}, {8, 8, false, 9, "LevelComplete"},
        {9, 9, false, 9, "Congrats"},      {1, 1, false, 2, "LevelComplete"},
        {9, 9, true, 10, "Congrats"},      {19, 19, true, 20, "Congrats"},
        {20, 20, true, 20, "Congrats"},    {3, 5, true, 5, "LevelComplete"},
        {0, 0, false, 1, "Congrats"},      {10, 12, false, 12, "Congrats"},
        {-1, 3, true, 3, "Congrats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.played) + (c.goalCheck ? " goal" : " win"));
        LevelStage stage;
        stage.save(Level, c.unlocked);
        stage.playLevel(c.played);
        // The two ways of winning: levelComplete goes through the goal check, and
        // showLevelCompleted is the normal win.
        if (c.goalCheck)
            stage.track().levelComplete();
        else
            stage.goal().showLevelCompleted();
        // Long enough for the slower normal win, whose panel arrives about 1 s later than that of
        // the goal check.
        stage.advance(2.1);
        EXPECT_EQ(stage.saved(Level), c.after);
        const std::string other =
            std::string(c.panel) == "Congrats" ? "HUD/LevelComplete" : "HUD/Congrats";
        EXPECT_FLOAT_EQ(stage.y(std::string("HUD/") + c.panel), 0);
        EXPECT_FLOAT_EQ(stage.y(other), 20);
    }
}

TEST(Win, ASecondWinShowsThePanelAgainButUnlocksOnce) {
    LevelStage stage;
    stage.save(Level, 2);
    stage.playLevel(2);
    stage.goal().showLevelCompleted();
    stage.advance(2.5);
    const int adsAfterFirst = stage.interstitialsShown();
    stage.advance(6);  // the headless advert closes and the next one loads
    // The first win raised the unlocked level to 3, which no longer equals the played level 2. The
    // panel and its advert come again, but nothing more is unlocked.
    stage.goal().showLevelCompleted();
    stage.advance(2.5);
    EXPECT_EQ(stage.saved(Level), 3);
    EXPECT_EQ(stage.interstitialsShown(), adsAfterFirst + 1);
}

TEST(Win, AfterALossDoesNothing) {
    LevelStage stage;
    stage.save(Level, 1);
    stage.playLevel(1);
    stage.track().crashed = true;
    stage.track().GameOver();
    // Both ways of winning are tried after the loss, the finish zone and the goal check, and
    // neither may set gameWin or unlock a level.
    stage.enter(stage.path("Player"), stage.path("FinishZone"));
    stage.track().levelComplete();
    EXPECT_FALSE(stage.goal().gameWin);
    EXPECT_EQ(stage.saved(Level), 1);
    EXPECT_FALSE(stage.game().achiveAllTargets) << "the met goal was used up";
    // Three seconds is more than either panel needs to arrive.
    stage.advance(3);
    EXPECT_FLOAT_EQ(stage.y("HUD/LevelComplete"), 20);
}

TEST(GoalCheck, WinsOnlyForTheVehicleColliderWithAMetGoal) {
    LevelStage stage;
    stage.save(Level, 5);
    stage.playLevel(5);
    auto& goal = stage.goal();

    // Marking the log's size limits each check to the lines of one step. ElementsAre wants exactly
    // these lines in this order, so an extra line fails too.
    size_t mark = stage.log().size();
    stage.enter(stage.path("Stranger"), stage.path("PakingPoint"));
    EXPECT_THAT(logSince(stage, mark), ElementsAre("hghgfg", "GAmeOver"));

    mark = stage.log().size();
    // This is the right collider, but the goal has not been met, so the result is the same as for
    // the stranger.
    stage.enter(stage.path("Truck/Colliders"), stage.path("PakingPoint"));
    EXPECT_THAT(logSince(stage, mark), ElementsAre("hghgfg", "GAmeOver"))
        << "driving in is not meeting the goal";
    EXPECT_FALSE(goal.gameWin);

    mark = stage.log().size();
    // levelComplete marks the goal as met and runs the check itself, with no collider entering the
    // point. The check then clears achiveAllTargets, so one met goal counts for one win.
    stage.track().levelComplete();
    EXPECT_THAT(logSince(stage, mark), ElementsAre("hghgfg", "6"));
    EXPECT_TRUE(goal.gameWin);
    // The goal check pauses the sound within the call, while the normal win does so only when its
    // panel is in.
    EXPECT_TRUE(stage.audioPaused());
    EXPECT_FALSE(stage.track().starttime);
    EXPECT_FALSE(stage.game().achiveAllTargets);
    stage.advance(1.05);
    EXPECT_FLOAT_EQ(stage.y("HUD/LevelComplete"), 0) << "the goal check shows the panel at once";
}

TEST(Rating, ThePromptOverThePanelShowsCollUntilAnswered) {
    LevelStage stage;
    // The prompt's four thresholds are set to zero so that it is ready on the first win, without
    // launches, events or days having to pass.
    engine::KitOptions due;  // a prompt that is due at once
    for (const char* minimum : {"rating.minLaunches", "rating.minCustomEvents",
                                "rating.minPlayMinutes", "rating.minDaysSinceFirstOpen"})
        due.settingOverrides.emplace_back(minimum, "0");
    engine::installKits(stage.runtime(), due);
    stage.playLevel(3);
    stage.goal().showLevelCompleted();
    // The prompt comes with the panel about 1 s after the win, so Coll is still hidden at 0.9 s
    // and active at 1.1 s.
    stage.advance(0.9);
    EXPECT_FALSE(stage.active("Coll"));
    stage.advance(0.2);
    auto& prompt = *stage.runtime().service<engine::RatingPrompt>();
    ASSERT_TRUE(prompt.shown());
    EXPECT_TRUE(stage.active("Coll"));
    // The time scale is changed first so that finding 1 afterwards shows that the answer has reset
    // it.
    stage.runtime().setTimeScale(0.3f);
    prompt.answerLater();
    EXPECT_FALSE(stage.active("Coll"));
    EXPECT_EQ(stage.timeScale(), 1);

    // After a replay the answer reaches the new level's controller.
    stage.track().replayfunc();
    // Two frames let the level reload, and the 5.1 s after them pass the new briefing. The prompt
    // belongs to the runtime and not to the scene, so the reference taken before the replay is
    // still used.
    stage.frames(2);
    stage.advance(5.1);
    stage.goal().showLevelCompleted();
    stage.advance(1.1);
    ASSERT_TRUE(prompt.shown());
    prompt.answerNever();
    EXPECT_FALSE(stage.active("Coll"));
}

TEST(Fire, TheLastFireWinsOnceItsFlamesHaveDiedDown) {
    // targetedAreas is set by hand. The value 1 matches the level's single fire place and leads to
    // the win, while 0 leaves the goal unmet although the fire still goes out.
    for (const float putOut : {1.0f, 0.0f}) {
        SCOPED_TRACE(putOut);
        LevelStage stage;
        stage.playLevel(1);  // one fire place
        auto& fire = *stage.path("Fire")->getComponent<firebell::fireEffect>();
        auto& flames = *stage.path("Fire")->getComponent<engine::ParticleSystem>();
        ASSERT_TRUE(flames.isPlaying());
        stage.game().targetedAreas = putOut;
        fire.stop();
        // The second call checks that stopping a fire that is already going out does no harm to
        // the first stop.
        fire.stop();
        EXPECT_FALSE(flames.isPlaying());
        // The fire is removed 3 s after stop, checked at 2.9 s and at 3.1 s. The win comes with
        // the removal, not when the flames stop playing.
        stage.advance(2.9);  // stop duration 1 s + 2 s
        EXPECT_NE(stage.path("Fire"), nullptr);
        EXPECT_FALSE(stage.goal().gameWin);
        stage.advance(0.2);
        // The object is destroyed by now, so `fire` and `flames` refer to nothing and must not be
        // used below this point.
        EXPECT_EQ(stage.path("Fire"), nullptr);
        EXPECT_EQ(stage.goal().gameWin, putOut == 1.0f);
    }
}

}  // namespace
