// Level start: the level table, the briefing state, the shared-state resets, and stored level
// numbers the scene was not made for.
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/kits/ads.h"
#include "engine/kits/rating_prompt.h"
#include "engine/media/audio_source.h"
#include "engine/store/store.h"
#include "game/state/progress_keys.h"
#include "tests/game/level/level_stage.h"

namespace {

using firebell::trackGameObjects;
using firebell::testing::LevelStage;
using ::testing::Contains;
using ::testing::HasSubstr;

// Compared with the log text as they stand, so the spelling has to match it. They belong to levels
// 1 to 8 in order; level 9 has none.
const std::vector<std::string> kTableLines = {"FirstLevel",   "SecondLevel", "thirdLevel",
                                              "forthLevel",   "fifthLevel",  "SixthLevel",
                                              "SeventhLevel", "EigthLevel"};

// What one level should look like after its first frame. The shown and hidden paths are samples
// that tell the levels apart, not full lists. Level 6 is the only row that expects the scene's own
// fire count.
struct Row {
    int level;
    std::string line;  // empty: no line
    float timer;
    int firePalces;  // the scene's own value is 2
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

TEST(LevelTable, EachLevelSetsItsClockFiresAndScenery) {
    const std::vector<Row> rows = {
        {1, "FirstLevel", 280, 1, {"Tracks/T0"}, {"Tracks/T1", "Dummies/D1"}},
        {2, "SecondLevel", 285, 3, {"Tracks/T0"}, {"Tracks/T1"}},
        {3, "thirdLevel", 195, 3, {"Tracks/T1"}, {"Tracks/T0"}},
        {4, "forthLevel", 235, 8, {"Tracks/T0"}, {"Dummies/D0"}},
        {5, "fifthLevel", 225, 7, {"Tracks/T0"}, {"Dummies/D0"}},
        {6, "SixthLevel", 460, 2, {}, {"Player", "FireMan", "Cam", "Tracks/T0"}},
        {7, "SeventhLevel", 170, 4, {"Tracks/T2", "Dummies/D0"}, {"Tracks/T0"}},
        {8, "EigthLevel", 280, 5, {"Tracks/T3"}, {"Tracks/T0"}},
        {9, "", 240, 5, {"Tracks/T4"}, {"Tracks/T0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        LevelStage stage;
        stage.startLevel(row.level);
        trackGameObjects& track = stage.track();
        EXPECT_FLOAT_EQ(track.Timer, row.timer);
        EXPECT_EQ(track.firePalces, row.firePalces);
        // Checked in both directions: a level's own line must be there and the other seven must
        // not. For level 9 the empty string matches no entry, so none may be logged.
        for (const auto& line : kTableLines)
            EXPECT_EQ(stage.logged(line), line == row.line) << line;
        for (const auto& p : row.shown)
            EXPECT_TRUE(stage.active(p)) << p;
        for (const auto& p : row.hidden)
            EXPECT_FALSE(stage.active(p)) << p;
        const std::string n = std::to_string(row.level);
        EXPECT_TRUE(stage.active("Levels/L" + n));
        EXPECT_TRUE(stage.active("Stories/S" + n));
        // Picks the following level as the one that must be hidden, wrapping at the end: 3 % 9 + 1
        // = 4, and 9 % 9 + 1 = 1.
        EXPECT_FALSE(stage.active("Levels/L" + std::to_string(row.level % 9 + 1)));

        // The puzzle level places no character; every other level puts both at their markers.
        const auto player = stage.path("Player")->transform().position();
        const auto fireman = stage.path("FireMan")->transform().position();
        // The origin means that the characters were not moved, so level 6 checks that placement is
        // skipped and not just that the two are hidden.
        if (row.level == 6) {
            EXPECT_EQ(player, engine::Vector3(0, 0, 0));
            EXPECT_EQ(fireman, engine::Vector3(0, 0, 0));
        } else {
            EXPECT_EQ(player, engine::Vector3(10, 0, 5));
            EXPECT_NEAR(stage.path("Player")->transform().eulerAngles().y, 90, 1e-3);
            EXPECT_EQ(fireman, engine::Vector3(-4, 0, 2));
            EXPECT_NEAR(stage.path("FireMan")->transform().eulerAngles().y, 180, 1e-3);
        }
    }
}

TEST(LevelStart, LeavesTheLevelInItsBriefing) {
    LevelStage stage;
    // Set to the wrong orientation first, so LandscapeLeft at the end proves that the level start
    // changed it.
    stage.runtime().device().orientation = engine::ScreenOrientation::Portrait;
    stage.startLevel(2);
    trackGameObjects& track = stage.track();
    EXPECT_EQ(trackGameObjects::instance, &track);
    EXPECT_FALSE(track.startgame);
    EXPECT_FALSE(track.starttime);
    EXPECT_FALSE(track.pause);
    EXPECT_FALSE(track.gameOver);
    // The level's 285 seconds are already in Timer at this point, but the text is not drawn from
    // it until play begins.
    EXPECT_EQ(track.timetxt->text, "00:00");
    EXPECT_TRUE(stage.audioPaused());
    EXPECT_TRUE(stage.active("Briefing"));
    EXPECT_EQ(track.levelWinScript.get(), &stage.goal());
    EXPECT_NE(track.myVars.get(), nullptr);
    // Controls are hidden until play begins.
    EXPECT_FALSE(stage.path("Play")->getComponent<engine::Canvas>()->enabled());
    for (const char* p : {"Play/health", "Controls0", "Controls1", "Dummies/D4"})
        EXPECT_FALSE(stage.active(p)) << p;
    EXPECT_FLOAT_EQ(stage.path("bgSound")->getComponent<engine::AudioSource>()->volume(), 0.3f);
    EXPECT_EQ(stage.runtime().device().orientation, engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(stage.runtime().device().sleepTimeout, engine::SleepTimeout::NeverSleep);
    EXPECT_FALSE(stage.runtime().service<engine::Ads>()->bannerVisible());
}

// The fields are first set to values a fresh level must not have, so a field that reads as cleared
// afterwards was really reset. Two that must survive, parkCounter and changeMode1, are set in the
// same way to catch a reset that clears too much.
TEST(LevelStart, ResetsTheLevelStartFieldsOfTheSharedState) {
    LevelStage stage;
    auto& game = stage.game();
    game.doorName = "doors10";
    game.doorOpenBool = game.doorOpenBool3 = game.nextActive = true;
    game.showLevelComplete = game.startWaterThrowing = true;
    game.targetedAreas = 3;
    game.changeMode = game.changeCameraState = game.gymIn = game.corriderIn = true;
    game.OutDoor = game.stopRotation = game.nextLevel = game.firstArrow = true;
    game.achiveAllTargets = true;
    game.enemiesCount = 4;
    game.parkCounter = 5;
    game.changeMode1 = true;

    // Loads without running a frame. The checks up to the next frame depend on that, because they
    // separate what is cleared on creation from what is cleared in the first frame.
    stage.loadLevel(2);
    // The registry clears its flags as soon as it is created, before any first frame.
    EXPECT_EQ(game.doorName, "");
    EXPECT_FALSE(game.doorOpenBool || game.doorOpenBool3 || game.nextActive);
    EXPECT_FALSE(game.showLevelComplete || game.startWaterThrowing);
    EXPECT_EQ(game.targetedAreas, 0);

    stage.frames(1);
    EXPECT_FALSE(game.changeMode || game.changeCameraState || game.gymIn || game.corriderIn);
    EXPECT_FALSE(game.OutDoor || game.stopRotation || game.nextLevel || game.firstArrow);
    EXPECT_FALSE(game.achiveAllTargets) << "a met goal must not carry into the next level";
    EXPECT_TRUE(game.firstTime && game.firsttime);
    EXPECT_EQ(game.enemiesCount, 0);
    EXPECT_EQ(game.parkCounter, 5) << "only the truck levels restart their route";
    EXPECT_TRUE(game.changeMode1) << "not a level-start field";

    // parkCounter is still 5 from above, so the zero comes from this start.
    stage.startLevel(4);
    EXPECT_EQ(game.parkCounter, 0);
}

TEST(LevelStart, MarksTheRatingQuestionAndCountsOneRatingEventPerStart) {
    LevelStage stage;
    auto& rating = *stage.runtime().service<engine::RatingPrompt>();
    // Measured as a difference, so events from before the first start do not count. The two starts
    // must add exactly two.
    const int before = rating.customEvents();
    stage.startLevel(1);
    EXPECT_EQ(stage.saved(firebell::keys::rateUsPop), 1);
    stage.startLevel(1);  // a replay
    EXPECT_EQ(rating.customEvents(), before + 2);

    // A start writes 1 only while the question is unanswered. Overwriting the 2 would ask a player
    // who has already said yes.
    stage.save(firebell::keys::rateUsPop, 2);
    stage.startLevel(1);
    EXPECT_EQ(stage.saved(firebell::keys::rateUsPop), 2) << "an answer is kept";
}

// A kept balance would be 50 - 10 = 40. The calls are accepted without effect, and getCoins
// answers 0. currentLevel holds the key under which the level number is stored, not a number.
TEST(Coins, TheGameKeepsNoBalance) {
    trackGameObjects::setCoins(50);
    trackGameObjects::coinsTransaction(-10);
    EXPECT_EQ(trackGameObjects::getCoins(), 0);
    EXPECT_EQ(trackGameObjects::currentLevel, "levelCondiotions");
}

TEST(StoredLevel, NumbersOutsideTheSceneLogOnceAndStillPlay) {
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    // Scene levels run from 1 to 9, so 0 and 10 are the nearest misses on either side. The two int
    // limits guard the arithmetic: one less than the lowest or one more than the highest
    // overflows, which is undefined for signed integers.
    for (int level : {0, -3, 10, 1000, kLowest, kHighest}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelStage stage;
        stage.playLevel(level);
        trackGameObjects& track = stage.track();
        const auto& log = stage.log();
        // Counts log lines that contain the given part, so the wording around it may vary. Exactly
        // one is expected of each, which catches a missing report as well as a repeated one.
        auto count = [&](const std::string& part) {
            return std::count_if(log.begin(), log.end(), [&](const std::string& l) {
                return l.find(part) != std::string::npos;
            });
        };
        EXPECT_EQ(count("levelB has no element"), 1);
        EXPECT_EQ(count("stories has no element"), 1);
        EXPECT_EQ(count("is not in the level table"), 1);
        for (const auto& line : kTableLines)
            EXPECT_FALSE(stage.logged(line));
        // The scene's own clock runs: play began.
        EXPECT_TRUE(track.startgame);
        // No table row matched, so the clock kept the scene's value near 100 and has lost less
        // than a second since play began.
        EXPECT_LT(track.Timer, 100);
        EXPECT_GT(track.Timer, 99);
        stage.advance(1);
        EXPECT_FALSE(stage.active("Controls0"));
        EXPECT_FALSE(stage.active("Controls1"));
        EXPECT_TRUE(stage.active("Play/health"));
        // Next goes one level on; the highest number has nowhere further to go.
        track.nextfunc();
        // The stored number goes up by one even when it is out of range, so -3 becomes -2 and 1000
        // becomes 1001. The highest int stays as it is instead of wrapping to a negative number.
        EXPECT_EQ(stage.prefs().getInt("levelCondiotions"), level == kHighest ? level : level + 1);
    }
}

// The scene holds nothing but the controller, so the calls below run into the same absent parts
// again and again. A fault may be logged the first time it is met, but not once per call or per
// frame.
TEST(StoredLevel, ASceneWithoutItsPartsReportsEachFaultOnce) {
    firebell::testing::GameStage stage;
    stage.save(firebell::keys::levelCondiotions, 7);
    ASSERT_TRUE(stage.load(R"({ "objects": [
        { "name": "Track", "components": [ { "type": "trackGameObjects" } ] } ] })"));
    // Passes the five-second start and the 0.4 s until the controls, so both have run before the
    // buttons are tried.
    stage.advance(6);
    trackGameObjects& track = *stage.find("Track")->getComponent<trackGameObjects>();
    track.pausetime();
    track.resumefunc();
    track.GameOver();
    track.tranparancy = 0;
    track.fadeOut();
    track.levelComplete();
    track.nextfunc();
    // Long enough for the delayed work started above, such as the failure panel's wait and the
    // fade, to reach its own absent parts.
    stage.advance(10);
    const auto& log = stage.log();
    EXPECT_THAT(log, Contains(HasSubstr("no scriptVariables")));
    // Whole lines are compared, so two reports about different parts may stand side by side, while
    // the same text twice fails.
    for (const auto& line : log)
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
}

}  // namespace
