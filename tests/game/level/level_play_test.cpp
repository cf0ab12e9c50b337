// The running level: play beginning, controls, the clock, pause and resume, failure, the
// end-of-level buttons, the dialogs and the screen fade.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/kits/third_person_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_renderer.h"
#include "game/level/level_support.h"
#include "game/level/level_table.h"
#include "game/missions/school/door_open.h"
#include "game/state/progress_keys.h"
#include "tests/game/level/level_stage.h"

namespace {

using firebell::trackGameObjects;
using firebell::testing::LevelStage;
using ::testing::Contains;

// The clock loses this much in one frame. Tests that need an exact reading add it to the value
// they set, so that the frame which refreshes the text takes it off again.
constexpr float kFrame = 1.0f / 60;

// Reads the canvas component's own switch, which is separate from whether the Play object or its
// children are active. Tests that care about both ask for both.
bool canvasOn(LevelStage& stage) {
    return stage.path("Play")->getComponent<engine::Canvas>()->enabled();
}

// Call it after loadLevel and before the first frame, so that the door is already in the scene
// when the level's first frame runs.
void addDoor(LevelStage& stage, const char* path, bool buttonOffered) {
    stage.path(path)->addComponent<firebell::doorOpen>().btnEnable = buttonOffered;
}

TEST(PlayBegins, FiveSecondsAfterTheFirstFrame) {
    LevelStage stage;
    stage.startLevel(2);
    trackGameObjects& track = stage.track();
    // The two advances bracket the five seconds: 4.9 s is still briefing, 5.1 s is play.
    stage.advance(4.9);
    EXPECT_FALSE(track.startgame);
    EXPECT_TRUE(stage.audioPaused());
    stage.advance(0.2);
    EXPECT_TRUE(track.startgame);
    EXPECT_TRUE(track.starttime);
    EXPECT_FALSE(stage.audioPaused());
    EXPECT_FALSE(stage.active("Briefing"));
    EXPECT_TRUE(stage.game().showtag);
    // Gives the pause button and the timer time to slide to their resting heights, and the
    // controls time to appear. The clock started at 285 for this level, so any lower value shows
    // that it is running.
    stage.advance(1);
    EXPECT_FLOAT_EQ(stage.y("HUD/pause"), 0.72f);
    EXPECT_FLOAT_EQ(stage.y("HUD/Timer"), 1.9f);
    EXPECT_TRUE(canvasOn(stage));
    EXPECT_TRUE(stage.active("Play/health"));
    EXPECT_LT(track.Timer, 285);
}

TEST(PlayBegins, NotWhenThePlayerPausedTheBriefing) {
    LevelStage stage;
    stage.startLevel(1);
    trackGameObjects& track = stage.track();
    stage.advance(4.7);
    // A pause freezes time only half a second later, at 4.7 + 0.5 = 5.2 s. The five-second mark
    // therefore passes while the level is paused but time still runs, and the automatic start
    // finds the pause and gives up for good.
    track.pausetime();
    stage.advance(2);
    EXPECT_FALSE(track.startgame);
    EXPECT_EQ(stage.timeScale(), 0);
    track.resumefunc();
    stage.advance(2);
    EXPECT_FALSE(track.startgame) << "the automatic start was used up while paused";
    track.mainFunc();  // the briefing's continue button
    EXPECT_TRUE(track.starttime);
}

// Level 6 is left out because it shows a puzzle instead of controls and has its own test. No door
// is added here, so the open-door button Dummies/D4 stays hidden even in levels 7 and 9, which can
// offer it.
TEST(Controls, EachLevelShowsItsControlSets) {
    struct Case {
        int level;
        bool set0, set1;
    };
    for (const Case c : std::vector<Case>{{1, false, false},
                                          {2, true, false},
                                          {3, true, true},
                                          {4, true, true},
                                          {5, true, true},
                                          {7, false, false},
                                          {8, true, false},
                                          {9, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelStage stage;
        stage.playLevel(c.level);
        EXPECT_FALSE(stage.active("Controls0")) << "shown 0.4 s after play begins";
        stage.advance(0.4);
        EXPECT_EQ(stage.active("Controls0"), c.set0);
        EXPECT_EQ(stage.active("Controls1"), c.set1);
        EXPECT_TRUE(stage.active("Play/health"));
        EXPECT_TRUE(canvasOn(stage));
        EXPECT_FALSE(stage.active("Dummies/D4"));
    }
}

// A row without a buttons key and a row with an empty list mean opposite things: nullopt shows
// both buttons, an empty vector shows neither. That is why the field is an optional and not a
// plain vector.
TEST(Controls, ALevelShowsTheActionButtonsItsRowNamesAndHidesThemWithTheControls) {
    struct Case {
        const char* label;
        std::optional<std::vector<std::string>> buttons;
        bool water, throwButton;
    };
    const std::vector<Case> cases = {
        {"no buttons key", std::nullopt, true, true},
        {"the throw only", std::vector<std::string>{"throw"}, false, true},
        {"none", std::vector<std::string>{}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LevelStage stage;
        // A copy, so the edit to level 2's row stays inside this case. It has to be handed to the
        // stage before playLevel, because the level takes its row while starting.
        firebell::LevelTable table = *firebell::levelTable(stage.runtime());
        for (auto& row : table.rows)
            if (row.level == 2) row.buttons = c.buttons;
        stage.useLevelTable(table);
        stage.playLevel(2);
        EXPECT_FALSE(stage.active("Pads/throw")) << "away until the controls come";
        stage.advance(0.4);
        EXPECT_EQ(stage.active("Play/water"), c.water);
        EXPECT_EQ(stage.active("Pads/throw"), c.throwButton);
        // Turning off the Play canvas would not hide this button, so hideControls has to
        // deactivate it by itself.
        stage.track().hideControls();
        EXPECT_FALSE(stage.active("Pads/throw")) << "its own canvas stays on";
    }
}

TEST(Controls, ThePuzzleLevelShowsThePuzzleAndNoBar) {
    LevelStage stage;
    stage.playLevel(6);
    // Well past the 0.4 s after which other levels show their controls, so a missing bar here is
    // final and not merely late.
    stage.advance(1);
    EXPECT_TRUE(stage.active("Puzzle"));
    EXPECT_TRUE(stage.active("Dummies/D1"));
    EXPECT_FALSE(stage.active("Play/health"));
    EXPECT_FALSE(canvasOn(stage));
}

// Dummies/D4 is the button. Level 7 looks at its first door alone, so an offer from the second is
// not enough; level 9 accepts an offer from either door; level 8 ignores the offer altogether.
TEST(Controls, TheOpenDoorButtonComesBackWhereADoorOffersIt) {
    struct Case {
        int level;
        std::vector<std::pair<const char*, bool>> doors;
        bool button;
    };
    const std::vector<Case> cases = {
        {7, {{"Dummies/D2", true}}, true},
        {7, {{"Dummies/D2", false}, {"Dummies/D3", true}}, false},  // level 7 asks its first door
        {9, {{"Dummies/D2", false}, {"Dummies/D3", true}}, true},   // level 9 asks them all
        {8, {{"Dummies/D2", true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelStage stage;
        stage.loadLevel(c.level);
        for (const auto& [path, offered] : c.doors)
            addDoor(stage, path, offered);
        stage.frames(1);
        // Five seconds of briefing plus 0.4 s until the controls come make 5.4 s; the rest is
        // margin.
        stage.advance(5.6);
        EXPECT_EQ(stage.active("Dummies/D4"), c.button);
        stage.track().hideControls();
        EXPECT_FALSE(stage.active("Dummies/D4"));
    }
}

TEST(Controls, AHideCancelsAShowStillPending) {
    LevelStage stage;
    stage.playLevel(2);
    // Lets the show that came with the start of play finish first, so the only one still pending
    // below is the one requested by ShowControls.
    stage.advance(1);
    trackGameObjects& track = stage.track();
    track.ShowControls();
    // Called in the same frame as the show, whose effect is 0.4 s away. If the hide did not cancel
    // it, the controls would come back on their own during the next second.
    track.hideControls();
    stage.advance(1);
    EXPECT_FALSE(stage.active("Controls0"));
    EXPECT_FALSE(canvasOn(stage));
}

TEST(HealthBar, ShowsThePlayersHealthWithFiftyFillingIt) {
    LevelStage stage;
    stage.playLevel(1);
    stage.advance(0.5);
    auto& player = *stage.path("Player")->getComponent<engine::ThirdPersonController>();
    auto& bar = *stage.path("Play/health/bar")->getComponent<engine::ClippedSprite>();
    // Health is divided by 50 to get the visible part of the bar: 25 / 50 = 0.5 and 10 / 50 = 0.2.
    // The bar is brought up to date by a frame, so each new value needs one before it is read.
    player.currentHealth = 25;
    stage.frames(1);
    EXPECT_EQ(bar.clipRect(), (engine::Rect{0, 0, 0.5f, 1}));
    player.currentHealth = 10;
    stage.frames(1);
    EXPECT_FLOAT_EQ(bar.clipRect().width, 0.2f);
}

// The bar switches to the fireman only when fires are left and he is shown; if either is missing
// it stays with the player. The widths tell the two apart: 15 / 50 = 0.3 for the fireman, 40 / 50
// = 0.8 for the player.
TEST(HealthBar, FollowsTheFiremanInALevelWithFires) {
    struct Case {
        int firePlaces;
        bool firemanShown;
        float expectedWidth;  // Player at 40, fireman at 15
    };
    const std::vector<Case> cases = {{3, true, 0.3f}, {0, true, 0.8f}, {3, false, 0.8f}};
    for (const Case& c : cases) {
        LevelStage stage;
        stage.playLevel(2);
        stage.advance(0.5);
        stage.path("FireMan")->addComponent<engine::ThirdPersonController>().currentHealth = 15;
        stage.path("Player")->getComponent<engine::ThirdPersonController>()->currentHealth = 40;
        // Set after play has begun, because starting level 2 puts its own count of 3 here.
        stage.track().firePalces = c.firePlaces;
        stage.path("FireMan")->setActive(c.firemanShown);
        stage.frames(1);
        auto& bar = *stage.path("Play/health/bar")->getComponent<engine::ClippedSprite>();
        EXPECT_FLOAT_EQ(bar.clipRect().width, c.expectedWidth)
            << c.firePlaces << " fires, fireman shown " << c.firemanShown;
    }
}

// The choice follows the same rule as the health bar: the fireman when fires are left and he is
// shown, otherwise the player. Both are checked in each case, since a key that reached both would
// walk the idle one as well.
TEST(Keys, WalkOnlyTheCharacterThePlayerPlays) {
    struct Case {
        int firePlaces;
        bool firemanShown;
        bool playerWalks, firemanWalks;
    };
    const std::vector<Case> cases = {
        {3, true, false, true}, {0, true, true, false}, {3, false, true, false}};
    for (const Case& c : cases) {
        LevelStage stage;
        stage.playLevel(2);
        stage.advance(0.5);
        auto& fireman = stage.path("FireMan")->addComponent<engine::ThirdPersonController>();
        auto& player = *stage.path("Player")->getComponent<engine::ThirdPersonController>();
        stage.track().firePalces = c.firePlaces;
        stage.path("FireMan")->setActive(c.firemanShown);
        // One frame before the key goes down, so that the choice of character already matches the
        // new fire count and visibility.
        stage.frames(1);
        auto& input = *stage.runtime().service<engine::Input>();
        input.press("W");
        stage.frames(2);
        const auto walks = [](const engine::ThirdPersonController& t) { return t.input().y > 0; };
        EXPECT_EQ(walks(player), c.playerWalks) << c.firePlaces << " fires, " << c.firemanShown;
        EXPECT_EQ(walks(fireman), c.firemanWalks) << c.firePlaces << " fires, " << c.firemanShown;
    }
}

// Seconds are rounded down, so 59.9 reads 00:59 and not 01:00. Minutes do not roll over into
// hours: 6000.5 / 60 gives 100:00. The smallest case, 3.5, stays above the three-second limit, so
// timeOver must still be false at the end.
TEST(Clock, ShowsMinutesAndWholeSeconds) {
    const std::vector<std::pair<float, std::string>> cases = {{3.5f, "00:03"},
                                                              {65.5f, "01:05"},
                                                              {59.9f, "00:59"},
                                                              {284.5f, "04:44"},
                                                              {6000.5f, "100:00"}};
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    for (const auto& [left, text] : cases) {
        track.Timer = left + kFrame;
        stage.frames(1);
        EXPECT_EQ(track.timetxt->text, text) << left;
    }
    EXPECT_FALSE(track.timeOver);
}

TEST(Clock, RunsOutAtThreeSecondsAndFailsAtOne) {
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    // The odd 1.2 frames put the limit between two frames: after the first, 0.2 of a frame is left
    // above three seconds; after the second, the clock is 0.8 of a frame below. A whole number of
    // frames would leave the result to float rounding.
    track.Timer = 3 + 1.2f * kFrame;
    stage.frames(1);
    EXPECT_FALSE(track.timeOver);
    stage.frames(1);
    EXPECT_TRUE(track.timeOver);
    EXPECT_FALSE(track.gameOver);

    // The same step around one second. The clock ends at about 0.99 s, which rounds down to the
    // 00:00 expected below.
    track.Timer = 1 + 1.2f * kFrame;
    stage.frames(1);
    EXPECT_FALSE(track.gameOver);
    stage.frames(1);
    EXPECT_TRUE(track.gameOver);
    EXPECT_FALSE(track.starttime);
    EXPECT_EQ(track.timetxt->text, "00:00");
}

TEST(Clock, NeverShowsANegativeTime) {
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    // Set before the clock drops below one second, since otherwise the next frame would fail the
    // level and stop the clock. Two seconds from 0.5 leave about -1.5, and the text has to hold at
    // zero.
    track.crashed = true;  // a crashed level's clock does not fail it again
    track.Timer = 0.5f;
    stage.advance(2);
    EXPECT_LT(track.Timer, 0);
    EXPECT_EQ(track.timetxt->text, "00:00");
}

// HUD heights tell where a panel is: 20 is out of the way, 0 is in view. The sequence is controls
// off at once, pause button away within about a second, panel still out at 3.9 s, then panel in
// and time stopped by 5.1 s.
TEST(Failure, TheTimeOutPanelSlidesInFourSecondsLaterAndTimeStops) {
    LevelStage stage;
    stage.playLevel(2);
    stage.advance(1);
    trackGameObjects& track = stage.track();
    // Counted from here, so adverts shown while the level was starting do not matter.
    const int adsBefore = stage.interstitialsShown();
    // One frame takes 1.01 to about 0.993, just under the limit, so the two frames below are
    // enough to fail the level.
    track.Timer = 1.01f;
    stage.frames(2);
    ASSERT_TRUE(track.gameOver);
    EXPECT_FALSE(stage.active("Controls0"));
    stage.advance(1.1);
    EXPECT_FLOAT_EQ(stage.y("HUD/pause"), 20);
    stage.advance(2.8);  // 3.9 s after the failure
    EXPECT_FLOAT_EQ(stage.y("HUD/GameOver"), 20);
    EXPECT_EQ(stage.timeScale(), 1);
    stage.advance(1.2);
    EXPECT_FLOAT_EQ(stage.y("HUD/GameOver"), 0);
    EXPECT_FLOAT_EQ(stage.y("HUD/Crashed"), 20);
    EXPECT_EQ(stage.timeScale(), 0);
    EXPECT_TRUE(stage.audioPaused());
    EXPECT_EQ(stage.interstitialsShown(), adsBefore + 1);
    EXPECT_EQ(stage.game().parkCounter, 0);
}

// Each cause has its own flag and its own panel. The clock at 2.5 s sets timeOver without failing
// the level, the hazard then sets crashed, and GameOver shows a panel for both.
TEST(Failure, AHazardAfterTheClockRanOutShowsBothPanels) {
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    track.Timer = 2.5f;
    stage.frames(1);
    ASSERT_TRUE(track.timeOver);
    track.crashed = true;
    track.GameOver();
    // Four seconds of waiting plus about one of sliding, with a little margin. Other failure tests
    // use the same figure.
    stage.advance(5.2);
    EXPECT_FLOAT_EQ(stage.y("HUD/GameOver"), 0);
    EXPECT_FLOAT_EQ(stage.y("HUD/Crashed"), 0);
}

TEST(Failure, ASecondFailureAddsNoSecondPanelOrAdvert) {
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    const int adsBefore = stage.interstitialsShown();
    track.crashed = true;
    track.GameOver();
    stage.advance(2);
    // Comes inside the four-second wait of the first failure, when its panel is not yet in view.
    // The eight seconds after it would be enough for a second panel and advert to turn up.
    track.GameOver();
    stage.advance(8);
    EXPECT_FLOAT_EQ(stage.y("HUD/Crashed"), 0);
    EXPECT_EQ(stage.interstitialsShown(), adsBefore + 1);
}

// Neither crashed nor timeOver is set. The Crashed panel is the fallback, so the player is not
// left on a level that has ended with nothing on screen.
TEST(Failure, AFailureNamingNoCauseStillShowsAPanel) {
    LevelStage stage;
    stage.playLevel(1);
    stage.track().GameOver();
    stage.advance(5.2);
    EXPECT_FLOAT_EQ(stage.y("HUD/Crashed"), 0);
    EXPECT_FLOAT_EQ(stage.y("HUD/GameOver"), 20);
}

TEST(Failure, IsIgnoredAfterAWin) {
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    // The win has to come first: GameOver checks for it and returns without setting gameOver, so
    // no panel moves and time keeps running.
    stage.goal().showLevelCompleted();
    track.crashed = true;
    track.GameOver();
    EXPECT_FALSE(track.gameOver);
    stage.advance(6);
    EXPECT_FLOAT_EQ(stage.y("HUD/Crashed"), 20);
    EXPECT_EQ(stage.timeScale(), 1);
}

TEST(Pause, FreezesHalfASecondLaterAndResumeBringsPlayBack) {
    LevelStage stage;
    stage.playLevel(2);
    stage.advance(1.5);
    trackGameObjects& track = stage.track();
    track.pausetime();
    EXPECT_TRUE(track.pause);
    EXPECT_TRUE(stage.audioPaused());
    EXPECT_FALSE(stage.active("Controls0"));
    EXPECT_FALSE(canvasOn(stage));
    stage.advance(0.2);
    EXPECT_FLOAT_EQ(stage.y("HUD/Resume"), 0);
    // Time still runs at 0.2 s, which lets the resume panel slide in; by 0.6 s it has stopped. The
    // frames advanced after that pass without moving the clock.
    EXPECT_EQ(stage.timeScale(), 1);
    stage.advance(0.4);
    EXPECT_EQ(stage.timeScale(), 0);
    const float frozen = track.Timer;
    stage.advance(3);
    EXPECT_FLOAT_EQ(track.Timer, frozen);

    track.resumefunc();
    EXPECT_FALSE(track.pause);
    EXPECT_FALSE(stage.audioPaused());
    EXPECT_EQ(stage.timeScale(), 1);
    stage.advance(0.15);
    EXPECT_FLOAT_EQ(stage.path("HUD/Resume")->transform().position().y, 20);
    // 0.15 + 0.5 = 0.65 s after the resume, beyond the 0.4 s the controls need to return.
    stage.advance(0.5);
    EXPECT_FLOAT_EQ(stage.y("HUD/pause"), 0.72f);
    EXPECT_FLOAT_EQ(stage.y("HUD/Timer"), 1.9f);
    EXPECT_TRUE(stage.active("Controls0"));
    EXPECT_LT(track.Timer, frozen);
}

TEST(Pause, AQuickResumeIsNotFrozenAfterwards) {
    LevelStage stage;
    stage.playLevel(2);
    trackGameObjects& track = stage.track();
    track.pausetime();
    stage.advance(0.2);
    // The freeze requested by the pause is still 0.3 s away. Resume has to cancel it, or time
    // would stop in the middle of play with no resume panel on screen.
    track.resumefunc();
    stage.advance(1);
    EXPECT_EQ(stage.timeScale(), 1);
    EXPECT_TRUE(stage.active("Controls0"));
}

TEST(Pause, IsRefusedAfterACrash) {
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    // Only the flag is set and GameOver is not called, so the refusal must rest on crashed alone.
    track.crashed = true;
    track.pausetime();
    stage.advance(1);
    EXPECT_FALSE(track.pause);
    EXPECT_EQ(stage.timeScale(), 1);
}

TEST(Pause, ResumeInTheLastSecondsFinishesTheTimeOutInsteadOfPlaying) {
    LevelStage stage;
    stage.playLevel(2);
    trackGameObjects& track = stage.track();
    // Below three seconds one frame sets timeOver, yet the level has not failed and can still be
    // paused. Resuming then goes straight to failure, and the panel follows 1 + 4.2 = 5.2 s later.
    track.Timer = 2.5f;
    stage.frames(1);
    track.pausetime();
    stage.advance(1);
    ASSERT_EQ(stage.timeScale(), 0);
    track.resumefunc();
    EXPECT_FALSE(track.starttime) << "the clock does not run again";
    EXPECT_TRUE(track.gameOver);
    stage.advance(1);
    EXPECT_FALSE(stage.active("Controls0"));
    EXPECT_FLOAT_EQ(stage.y("HUD/pause"), 20) << "moveControlls keeps the HUD away";
    stage.advance(4.2);
    EXPECT_FLOAT_EQ(stage.y("HUD/GameOver"), 0);
    EXPECT_EQ(stage.timeScale(), 0);
}

TEST(Pause, AFailureWhilePausedWaitsForResume) {
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    track.pausetime();
    stage.advance(1);
    track.crashed = true;
    // The call is not lost: crashed stays set, and resumefunc carries the failure out. The panel's
    // wait is counted from the resume, not from this call.
    track.GameOver();
    EXPECT_FALSE(track.gameOver) << "paused: only the controls are hidden";
    stage.advance(6);
    EXPECT_FLOAT_EQ(stage.y("HUD/Crashed"), 20);
    track.resumefunc();
    EXPECT_TRUE(track.gameOver);
    stage.advance(5.2);
    EXPECT_FLOAT_EQ(stage.y("HUD/Crashed"), 0);
    EXPECT_EQ(stage.timeScale(), 0);
}

TEST(Pause, MoveagainRestoresSpeedWithoutControls) {
    LevelStage stage;
    stage.playLevel(2);
    // By now level 2 shows its first control set, so finding it inactive below means that
    // moveagain hides the controls as well as restoring the speed.
    stage.advance(1);
    stage.runtime().setTimeScale(0);
    stage.track().moveagain();
    EXPECT_EQ(stage.timeScale(), 1);
    EXPECT_FALSE(stage.active("Controls0"));
}

TEST(EndButtons, NextAddsOneOnceAndOpensTheModeSelection) {
    LevelStage stage;
    stage.startLevel(3);
    // Stands for the frozen end of a level. The button has to set the speed back, or the scene it
    // opens would start with time stopped.
    stage.runtime().setTimeScale(0);
    stage.track().nextfunc();
    // A second press on the same controller must not count: the stored level goes from 3 to 4, not
    // to 5.
    stage.track().nextfunc();
    EXPECT_EQ(stage.timeScale(), 1);
    EXPECT_EQ(stage.saved(firebell::keys::levelCondiotions), 4);
    EXPECT_THAT(stage.log(), Contains("4"));
    stage.advance(0.2);
    EXPECT_EQ(stage.scenes().activeScene().buildIndex(), 1);
}

TEST(EndButtons, ReplayReloadsTheLevelAndArmsTheNextButtonAgain) {
    LevelStage stage;
    stage.startLevel(3);
    stage.game().parkCounter = 2;
    stage.track().nextfunc();  // 3 -> 4
    stage.runtime().setTimeScale(0);
    // No frame has passed since nextfunc, so this later request decides which scene opens. The
    // reloaded level reads the stored 4 and therefore shows Levels/L4. The new controller has not
    // used its Next yet, so pressing it moves 4 to 5.
    stage.track().replayfunc();
    EXPECT_EQ(stage.timeScale(), 1);
    EXPECT_EQ(stage.game().parkCounter, 0);
    EXPECT_TRUE(stage.track().replay);
    stage.frames(2);
    EXPECT_EQ(stage.scenes().activeScene().buildIndex(), 3);
    EXPECT_FALSE(stage.track().replay) << "a new controller";
    EXPECT_TRUE(stage.active("Levels/L4"));
    stage.track().nextfunc();
    EXPECT_EQ(stage.saved(firebell::keys::levelCondiotions), 5);
}

TEST(EndButtons, MenuAsksForAnAdvertAndOpensTheMainMenu) {
    LevelStage stage;
    stage.startLevel(1);
    stage.advance(1);
    const int adsBefore = stage.interstitialsShown();
    stage.runtime().setTimeScale(0);
    stage.track().menufunc();
    EXPECT_EQ(stage.timeScale(), 1);
    EXPECT_EQ(stage.interstitialsShown(), adsBefore + 1);
    stage.frames(1);
    EXPECT_EQ(stage.scenes().activeScene().buildIndex(), 0);
}

TEST(Dialogs, TheExitDialogQuitsOrGoesAwayAndPlayGoesOn) {
    LevelStage stage;
    stage.playLevel(1);
    trackGameObjects& track = stage.track();
    // Puts the clock in the stopped state that the No button has to undo. The clock restarts at
    // once, while the box waits half a second and is away by 0.45 + 1.1 = 1.55 s.
    track.starttime = false;
    track.nofunc();
    EXPECT_TRUE(track.starttime);
    stage.advance(0.45);
    EXPECT_FLOAT_EQ(stage.y("HUD/MainBox"), 0) << "it waits half a second";
    stage.advance(1.1);
    EXPECT_FLOAT_EQ(stage.path("HUD/MainBox")->transform().position().y, 12);
    EXPECT_TRUE(stage.active("Play/health"));
    EXPECT_FALSE(stage.runtime().device().quitRequested);
    track.yesfunc();
    EXPECT_TRUE(stage.runtime().device().quitRequested);
}

// Starting a level stores 1 for the question. Not yet leaves that 1 in place, while a yes stores
// 2, which later starts keep.
TEST(Dialogs, TheRatingQuestionRemembersOnlyAYes) {
    LevelStage stage;
    stage.startLevel(1);
    stage.track().notYet();
    EXPECT_FALSE(stage.active("RatePopup"));
    EXPECT_EQ(stage.saved(firebell::keys::rateUsPop), 1);
    // Opened again by hand, because notYet has just closed it.
    stage.path("RatePopup")->setActive(true);
    stage.track().rateUs();
    EXPECT_FALSE(stage.active("RatePopup"));
    EXPECT_EQ(stage.saved(firebell::keys::rateUsPop), 2);
}

// Alpha of the fade image each time it changes, until the image is hidden.
std::vector<float> runFade(LevelStage& stage) {
    // The start values are set on each run, because fades after the first leave them at 1 and 0,
    // and a fade begun from there would not have its steps to take.
    trackGameObjects& track = stage.track();
    auto& image = *stage.path("HUD/fade")->getComponent<engine::Image>();
    track.tranparancy = 0;
    track.tranparancy1 = 1;
    track.fadeOut();
    EXPECT_TRUE(stage.active("HUD/fade"));
    std::vector<float> alphas;
    float last = image.color.a;
    // The limit of 300 frames, five seconds, leaves room for a fade of about 3.3 s and turns one
    // that does not finish into a failed check instead of an endless loop.
    for (int frame = 0; frame < 300 && stage.active("HUD/fade"); ++frame) {
        stage.frames(1);
        if (image.color.a != last) alphas.push_back(last = image.color.a);
    }
    EXPECT_FALSE(stage.active("HUD/fade"));
    return alphas;
}

TEST(Fade, TenStepsOutTenStepsInAndTheFirstResetsItsValues) {
    LevelStage stage;
    stage.playLevel(4);
    auto& image = *stage.path("HUD/fade")->getComponent<engine::Image>();
    // Starts transparent, so the first step to 0.1 is seen as a change and the list begins with
    // it.
    image.color = {1, 1, 1, 0};

    const std::vector<float> alphas = runFade(stage);
    // Entries 0 to 9 rise by 0.1 up to 1, entries 10 to 19 fall back to 0. They are compared with
    // a tolerance because 0.1 has no exact float value and the error grows as steps add up.
    ASSERT_EQ(alphas.size(), 20u);
    EXPECT_NEAR(alphas[9], 1, 1e-4);
    EXPECT_NEAR(alphas[19], 0, 1e-4);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(alphas[i], 0.1f * static_cast<float>(i + 1), 1e-4) << i;
    EXPECT_TRUE(stage.game().FadeProcess);
    EXPECT_FLOAT_EQ(stage.track().tranparancy, 0);
    EXPECT_FLOAT_EQ(stage.track().tranparancy1, 1);

    // Later fades leave the values where they ended; callers set them first.
    EXPECT_EQ(runFade(stage).size(), 20u);
    EXPECT_NEAR(stage.track().tranparancy, 1, 1e-4);
    EXPECT_NEAR(stage.track().tranparancy1, 0, 1e-4);
}

TEST(Fade, TakesItsTimeInScaledSeconds) {
    LevelStage stage;
    stage.playLevel(4);
    trackGameObjects& track = stage.track();
    track.tranparancy = 0;
    track.tranparancy1 = 1;
    track.fadeOut();
    // Ten steps of five frames are 50 / 60 = 0.83 s; with 1 s covered and 1.5 s back in that makes
    // 3.33 s, between the two checks at 3.0 and 3.4 s.
    stage.advance(3);  // out in ten frames of five, 1 s covered, in 1.5 s: about 3.3 s
    EXPECT_TRUE(stage.active("HUD/fade"));
    stage.advance(0.4);
    EXPECT_FALSE(stage.active("HUD/fade"));
}

}  // namespace
