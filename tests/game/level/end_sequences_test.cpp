// The win and the loss as sequences: their steps still answer to their names, as scenes and
// delayed calls reach them, and a level left while one of them waits leaves nothing behind that
// could freeze or pause the next.
#include <gmock/gmock.h>

#include "tests/game/level/level_stage.h"

namespace {

using firebell::testing::LevelStage;

TEST(EndSequences, TheirStepsStillRunWhenReachedByName) {
    LevelStage lost;
    lost.playLevel(2);
    lost.track().timeOver = true;
    lost.track().invoke("showGameOverPanel", 0.5f);
    lost.advance(1.45);
    EXPECT_EQ(lost.timeScale(), 1);
    lost.advance(0.1);
    EXPECT_FLOAT_EQ(lost.y("HUD/GameOver"), 0);
    EXPECT_EQ(lost.timeScale(), 0) << "stopControlls once the panel is in";

    LevelStage won;
    won.playLevel(3);
    const int adsBefore = won.interstitialsShown();
    ASSERT_TRUE(won.goal().call("winAnim"));
    won.advance(1.05);
    EXPECT_FLOAT_EQ(won.y("HUD/LevelComplete"), 0);
    EXPECT_TRUE(won.audioPaused()) << "hideLevelCompBox once the panel is in";
    EXPECT_EQ(won.interstitialsShown(), adsBefore + 1);
}

TEST(EndSequences, AReplayWhileOneWaitsLeavesTheNewLevelAlone) {
    struct Case {
        const char* label;
        void (*end)(LevelStage&);
        double before;  // seconds from the end to the replay
    };
    const Case cases[] = {
        {"loss, before its panel", [](LevelStage& s) { s.track().GameOver(); }, 2},
        {"loss, panel sliding", [](LevelStage& s) { s.track().GameOver(); }, 4.5},
        {"win, before its panel", [](LevelStage& s) { s.goal().showLevelCompleted(); }, 0.5},
        {"win, panel sliding", [](LevelStage& s) { s.goal().showLevelCompleted(); }, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LevelStage stage;
        stage.playLevel(1);
        c.end(stage);
        stage.advance(c.before);
        const int ads = stage.interstitialsShown();
        stage.track().replayfunc();
        stage.frames(2);
        stage.advance(8);  // well past its briefing and any panel the old level had coming
        EXPECT_EQ(stage.timeScale(), 1);
        EXPECT_FALSE(stage.audioPaused());
        EXPECT_FALSE(stage.track().gameOver);
        EXPECT_FLOAT_EQ(stage.y("HUD/Crashed"), 20);
        EXPECT_FLOAT_EQ(stage.y("HUD/LevelComplete"), 20);
        EXPECT_EQ(stage.interstitialsShown(), ads);
    }
}

}  // namespace
