/*
 * Loads a scene with a trigger zone and a walker, and checks that both a body entering the zone
 * and a direct jump call lead to the scene named in levelName. A name outside the build list must
 * leave the zone in place and turn up in the log.
 */
#include <gmock/gmock.h>

#include "game/frontend/level_jump.h"
#include "tests/game/frontend/frontend_stage.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

constexpr const char* kZone = R"({ "objects": [
  { "name": "Zone", "components": [ { "type": "BoxCollider", "isTrigger": true },
    { "type": "LevelJump", "levelName": "levelSelection" } ] },
  { "name": "Walker", "components": [ { "type": "BoxCollider" } ] }
] })";

TEST(LevelJump, ABodyEnteringTheZoneOrTheButtonLoadsTheNamedScene) {
    // Each way gets its own stage, so the scene change made by one cannot satisfy the check of the
    // other.
    for (bool byButton : {false, true}) {
        firebell::testing::FrontendStage stage;
        stage.useContent();
        ASSERT_TRUE(stage.load(kZone));
        stage.frames(1);
        if (byButton)
            stage.at("Zone").getComponent<firebell::LevelJump>()->jump();
        else
            stage.enter(stage.find("Walker"), stage.find("Zone"));
        stage.frames(2);
        EXPECT_EQ(stage.sceneIndex(), 2) << (byButton ? "button" : "zone");
    }
}

TEST(LevelJump, ANameOutsideTheBuildListLeavesTheScreenAsItIs) {
    firebell::testing::FrontendStage stage;
    stage.useContent();
    ASSERT_TRUE(stage.load(kZone));
    // The name is swapped before the body enters, since the zone's JSON names a scene that does
    // load.
    stage.at("Zone").getComponent<firebell::LevelJump>()->levelName = "Nowhere";
    stage.frames(1);
    stage.enter(stage.find("Walker"), stage.find("Zone"));
    stage.frames(2);
    EXPECT_NE(stage.find("Zone"), nullptr);
    EXPECT_THAT(stage.log(), Contains(HasSubstr("Nowhere")));
}

}  // namespace
