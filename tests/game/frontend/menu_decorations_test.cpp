/*
 * Checks the small moving parts around the menus: the music holder that outlives scene loads,
 * rocking and blinking, the icons fitted to the camera, and the list that scrolls to its
 * selection. Each test builds its own stage, runs it for some frames where motion is involved, and
 * compares what it sees with a range or with the engine's own calculation.
 */
#include <gmock/gmock.h>

#include "engine/media/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/sprite_renderer.h"
#include "game/frontend/bg_sound_controller.h"
#include "tests/game/frontend/frontend_stage.h"

namespace {

using firebell::BgSoundController;

TEST(BgSoundController, OneHolderPlaysOnAcrossLoads) {
    firebell::testing::FrontendStage stage;
    auto& scenes = stage.useContent();
    ASSERT_TRUE(scenes.loadNow(0).ok());
    stage.frames(1);
    BgSoundController* holder = BgSoundController::Instance();
    ASSERT_NE(holder, nullptr);

    // The order matters: going back to scene 0, where the holder first appeared, is the step that
    // could leave two of them. The same pointer and a count of one rule out both a replacement and
    // a duplicate.
    for (int index : {1, 0, 2}) {
        scenes.loadScene(index);
        stage.frames(2);
        ASSERT_EQ(stage.sceneIndex(), index);
        EXPECT_EQ(BgSoundController::Instance(), holder) << "scene " << index;
        EXPECT_EQ(stage.runtime().findObjectsOfType<BgSoundController>().size(), 1u)
            << "scene " << index;
    }
}

TEST(MenuDecorations, RockingAndBlinkingStayWithinTheirRanges) {
    firebell::testing::FrontendStage stage;
    ASSERT_TRUE(stage.load(R"({ "objects": [
      { "name": "rock", "components": [ { "type": "ButtonEffect" } ] },
      { "name": "blink", "components": [ { "type": "SpriteRenderer" }, { "type": "BlinkEffect" } ] }
    ] })"));
    // Both start beyond the expected swing, so the first sample replaces them.
    float low = 360, high = -360;
    int hidden = 0, visible = 0;
    for (int i = 0; i < 300; ++i) {
        stage.frames(1);
        float z = stage.at("rock").transform().eulerAngles().z;
        // Angles are read as 0 to 360, so a tilt of -5 comes back as 355; subtracting 360 restores
        // the sign and keeps low and high meaningful.
        if (z > 180) z -= 360;
        low = std::min(low, z);
        high = std::max(high, z);
        const float a = stage.at("blink").getComponent<engine::SpriteRenderer>()->color.a;
        (a == 0 ? hidden : visible)++;
    }
    EXPECT_NEAR(low, -5, 0.1);
    EXPECT_NEAR(high, 5, 0.1);
    EXPECT_GT(hidden, 0);
    EXPECT_GT(visible, 0);
}

TEST(MenuDecorations, ScaleIconsFitsTheCameraAndTheLeftEdge) {
    firebell::testing::FrontendStage stage;
    ASSERT_TRUE(stage.load(R"({ "objects": [
      { "name": "cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 4 } ] },
      { "name": "icons", "position": [3, 2, 1], "components": [ { "type": "ScaleIcons" } ] }
    ] })"));
    const engine::Transform& icons = stage.at("icons").transform();
    // The scale follows the camera's orthographic size: 0.999 * 4 = 3.996. Depth is left at 1.
    EXPECT_NEAR(icons.localScale().x, 0.999f * 4, 1e-4);
    EXPECT_FLOAT_EQ(icons.localScale().z, 1);
    const engine::Camera* cam = stage.at("cam").getComponent<engine::Camera>();
    // Screen x of 0 is the left edge, so the icons' x must match that point in the world while y
    // and z keep the scene's values.
    EXPECT_NEAR(icons.position().x, cam->screenToWorldPoint({0, 0, 0}).x, 1e-4);
    EXPECT_FLOAT_EQ(icons.position().y, 2);
    EXPECT_FLOAT_EQ(icons.position().z, 1);
}

TEST(MenuDecorations, AutoScrollBringsTheSelectedElementIntoView) {
    firebell::testing::FrontendStage stage;
    ASSERT_TRUE(stage.load(R"({ "objects": [
      { "name": "list", "components": [
        { "type": "ScrollList", "content": "list/content", "viewportHeight": 40,
          "elementHeight": 20 },
        { "type": "AutoScrollVertical" } ],
        "children": [ { "name": "content", "children": [
          { "name": "a" }, { "name": "b" }, { "name": "c" }, { "name": "d" }, { "name": "e" } ] } ] }
    ] })"));
    auto* list = stage.at("list").getComponent<engine::ScrollList>();
    list->select(4);
    // Five elements of 20 make 100, of which 40 are in view, so the last one starts out of sight.
    // Without this check the test could pass with no scrolling at all.
    ASSERT_FALSE(list->showsWhole(4));
    stage.advance(2);
    EXPECT_NEAR(list->verticalNormalizedPosition(), list->positionShowing(4), 0.01);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 0.01) << "the last element is at the bottom";
}

}  // namespace
