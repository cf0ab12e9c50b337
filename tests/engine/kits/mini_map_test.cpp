/*
 * Checks which icons the mini map lists and where it draws them, as its target turns and icons are
 * hidden or removed between calls to blips().
 */
#include <gmock/gmock.h>

#include "engine/kits/mini_map.h"
#include "engine/testing/stage.h"

namespace {

using engine::MapIcon;
using engine::MiniMap;
using engine::testing::Stage;

TEST(MiniMap, ShowsVisibleIconsAroundItsTarget) {
    Stage stage;
    auto& player = stage.create("Player");
    auto& map = stage.create("map").addComponent<MiniMap>();
    // Blip positions are fractions of this range: the key 50 units off gives 0.5, while the door
    // at 500 would give 5 and is cut to 1.
    map.range = 100;
    auto& key = stage.create("Key");
    key.transform().setPosition({50, 0, 0});
    auto& keyMesh = key.createChild("mesh");
    auto& keyIcon = keyMesh.addComponent<MapIcon>();
    auto& door = stage.create("Door");
    door.transform().setPosition({0, 0, 500});
    door.addComponent<MapIcon>();

    EXPECT_TRUE(map.blips().empty());  // no target yet
    map.setTarget(&player);
    auto blips = map.blips();
    ASSERT_EQ(blips.size(), 2u);
    EXPECT_EQ(blips[0].position, engine::Vector2(0.5f, 0));
    EXPECT_EQ(blips[1].position, engine::Vector2(0, 1));  // far away: held at the edge

    player.transform().setEulerAngles({0, 90, 0});  // the key is now straight ahead
    blips = map.blips();
    EXPECT_NEAR(blips[0].position.x, 0, 1e-5);
    EXPECT_NEAR(blips[0].position.y, 0.5f, 1e-5);

    // The game deactivates the marker first and then hides its icon.
    keyMesh.setActive(false);
    // The search reaches an icon on an inactive child, and hiding it there still holds once the
    // mesh is active again.
    ASSERT_EQ(MapIcon::findIn(key), &keyIcon);
    keyIcon.hide();
    keyMesh.setActive(true);
    EXPECT_EQ(map.blips().size(), 1u);

    MapIcon::findIn(door)->remove();
    stage.frames(1);
    EXPECT_TRUE(map.blips().empty());
    EXPECT_EQ(MapIcon::findIn(door), nullptr);
}

}  // namespace
