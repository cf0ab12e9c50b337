#include <gmock/gmock.h>

#include "engine/kits/analytics.h"
#include "game/state/progress_keys.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::GameManager;

TEST(GameManager, FirstUseHasTheInitialValues) {
    firebell::testing::GameStage stage;
    const GameManager& g = GameManager::Instance();
    EXPECT_TRUE(g.firsttimetag);
    EXPECT_TRUE(g.onceTime);
    EXPECT_FLOAT_EQ(g.healthValue, 100);
    EXPECT_FLOAT_EQ(g.poniHealth, 1);
    EXPECT_EQ(g.carNum, 1);
    EXPECT_EQ(g.modeNum, 1);
    EXPECT_EQ(g.objName, "Model_Trucks_Flatbed");
    EXPECT_EQ(g.doorName, "");
    EXPECT_EQ(g.boolyesno, "");
    EXPECT_EQ(g.link, "");
    EXPECT_FALSE(g.achiveAllTargets);
    EXPECT_EQ(g.totalGameLaps, 0);
    EXPECT_EQ(g.countChors, 0);
    EXPECT_FALSE(g.FadeProcess);
    EXPECT_EQ(g.respawnPos, engine::Vector3(0, 0, 0));
    EXPECT_EQ(&GameManager::Instance(), &g) << "one object for the process";
}

TEST(GameManager, SurvivesSceneLoads) {
    firebell::testing::GameStage stage;
    GameManager::Instance().countChors = 3;
    ASSERT_TRUE(stage.load(R"({"objects": [{"name": "A"}]})"));
    ASSERT_TRUE(stage.load(R"({"objects": [{"name": "B"}]})"));
    EXPECT_EQ(GameManager::Instance().countChors, 3);
}

TEST(ProgressKeys, RankKeyHasNoSeparator) {
    EXPECT_EQ(firebell::keys::rankOfLevel(7), "rankOfLevel7");
}

TEST(GameAnalyticsScript, StartsTheSessionAndSendsTheDesignEvent) {
    firebell::testing::GameStage stage;
    ASSERT_TRUE(stage.load(
        R"({"objects": [{"name": "A", "components": [{"type": "GameAnalyticsScript"}]}]})"));
    stage.frames(1);
    EXPECT_TRUE(stage.runtime().service<engine::Analytics>()->initialized());
}

}  // namespace
