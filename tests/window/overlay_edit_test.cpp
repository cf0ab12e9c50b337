// An edit through the developer overlay's edit path reaches the game: the next frame draws with
// it and a dump shows it; a value that does not fit changes nothing.
#include <gmock/gmock.h>

#include "app/state_dump.h"
#include "engine/core/object.h"
#include "engine/media/light.h"
#include "engine/testing/stage.h"
#include "engine/window/field_edit.h"
#include "engine/window/scene_draw.h"

namespace {

TEST(OverlayEdit, AnEditedFieldShowsInTheNextFrameAndInTheDump) {
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Sun", "components": [{"type": "Light", "color": [1, 0.5, 0.25, 1]}]}
    ]})"));
    stage.frames(1);
    auto& light = *stage.find("Sun")->getComponent<engine::Light>();
    ASSERT_TRUE(engine::window::editField(light, "intensity", 2.0f));
    stage.frames(1);
    const auto draw = engine::window::collectScene(stage.runtime(), 16.0f / 9);
    EXPECT_FLOAT_EQ(draw.lightColor.r, 2.0f);
    EXPECT_FLOAT_EQ(draw.lightColor.g, 1.0f);
    // The overlay's phase times come from the same frame.
    EXPECT_GT(stage.runtime().frameTimes().total(), 0);
    const nlohmann::json dumped = app::dumpObject(*stage.find("Sun"));
    EXPECT_THAT(dumped.dump(), ::testing::HasSubstr("\"intensity\":2.0"));

    EXPECT_FALSE(engine::window::editField(light, "intensity", std::string("bright")));
    EXPECT_FALSE(engine::window::editField(light, "no such field", 1.0f));
    EXPECT_FLOAT_EQ(light.intensity, 2.0f);
}

}  // namespace
