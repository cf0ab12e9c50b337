// The UI pass's vertices: images filled from the left, the frame's on-screen labels in their
// rectangle, and scroll lists drawn in clipped runs.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/object.h"
#include "engine/testing/stage.h"
#include "engine/ui/image.h"
#include "engine/window/ui_draw.h"

namespace {

using engine::window::UiDraw;
using engine::window::UiVertex;

struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

/// The extent of the vertices of a mode, from vertex `first` on.
Extent extentOf(const UiDraw& ui, float mode, size_t first = 0) {
    Extent e;
    for (size_t i = first; i < ui.vertices.size(); ++i) {
        const UiVertex& v = ui.vertices[i];
        if (v.mode != mode) continue;
        e.x0 = std::min(e.x0, v.x);
        e.y0 = std::min(e.y0, v.y);
        e.x1 = std::max(e.x1, v.x);
        e.y1 = std::max(e.y1, v.y);
    }
    return e;
}

TEST(UiDraw, AnImageShowsItsFilledShareFromTheLeft) {
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}],
        "children": [{"name": "bar", "scale": [0.5, 0.05, 1], "components": [{"type": "Image", "fillAmount": 0.25}]}]}]})"));
    stage.frames(1);
    // The image covers the screen before its scale: 17.8 x 10 units, scaled to half the width.
    const UiDraw ui = engine::window::buildUi(stage.runtime(), 1280, 720, nullptr);
    // First the whole bar's dimmed track, then the filled share over it.
    const Extent track = extentOf(ui, 0);
    EXPECT_NEAR(track.x1 - track.x0, 640, 0.01f);
    const Extent box = extentOf(ui, 0, 6);
    EXPECT_NEAR(box.x0, 320, 0.01f);
    EXPECT_NEAR(box.x1, 320 + 640 * 0.25f, 0.01f);
    EXPECT_NEAR(box.y1 - box.y0, 36, 0.01f);
    // Drawn on a window twice the size, the same share lands on twice the pixels.
    const Extent big =
        extentOf(engine::window::buildUi(stage.runtime(), 2560, 1440, nullptr), 0, 6);
    EXPECT_NEAR(big.x0, 640, 0.01f);
    EXPECT_NEAR(big.x1, 640 + 1280 * 0.25f, 0.01f);
}

TEST(UiDraw, ASpriteWithAnImageFileShowsItsFilledPartOfTheImage) {
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(R"({"assets": {
        "art": {"type": "texture", "width": 32, "height": 32, "file": "textures/stripes.png"},
        "plain": {"type": "texture", "width": 4, "height": 4, "color": [1, 0, 0]},
        "left": {"type": "sprite", "texture": "art", "rect": [0, 0, 16, 32]},
        "box": {"type": "sprite", "texture": "plain"}},
      "objects": [{"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "icon", "scale": [0.5, 0.5, 1],
         "components": [{"type": "Image", "sprite": "left", "fillAmount": 0.5}]},
        {"name": "greybox", "scale": [0.1, 0.1, 1], "components": [{"type": "Image", "sprite": "box"}]}]}]})"));
    stage.frames(1);
    const UiDraw ui = engine::window::buildUi(stage.runtime(), 1280, 720, nullptr);
    // The icon: one quad of image vertices over its filled half, showing the left half of its
    // sprite, which is the left half of the texture.
    std::vector<UiVertex> image;
    for (const UiVertex& v : ui.vertices)
        if (v.mode == 2) image.push_back(v);
    ASSERT_EQ(image.size(), 6u);
    const Extent e = extentOf(ui, 2);
    ASSERT_GT(e.x1 - e.x0, 1);
    for (const UiVertex& v : image) {
        EXPECT_NEAR(v.u, v.x > e.x0 + 1 ? 0.25f : 0, 1e-5f);
        EXPECT_NEAR(v.v, v.y > e.y0 + 1 ? 0 : 1, 1e-5f);
    }
    const auto withImage = std::count_if(ui.segments.begin(), ui.segments.end(),
                                         [](const auto& s) { return s.image != nullptr; });
    EXPECT_EQ(withImage, 1);
    // A sprite of a plain texture is greybox art: a rounded box.
    EXPECT_GT(extentOf(ui, 0).x1, extentOf(ui, 0).x0);
}

TEST(UiDraw, LabelsDrawInsideTheirRectangleFromTheTopLeft) {
    if (!std::filesystem::exists(engine::window::kDefaultFontFile))
        GTEST_SKIP() << "no " << engine::window::kDefaultFontFile;
    auto font = engine::window::FontAtlas::load(engine::window::kDefaultFontFile);
    ASSERT_TRUE(font) << font.error();
    engine::testing::Stage stage;
    stage.runtime().gui().label({20, 30, 300, 40}, "Score: 120", {}, 20);
    const UiDraw ui = engine::window::buildUi(stage.runtime(), 1280, 720, font->get());
    const Extent text = extentOf(ui, 1);
    ASSERT_LT(text.x0, text.x1);
    EXPECT_GE(text.x0, 20);
    EXPECT_LE(text.x1, 320);
    // 30..70 pixels from the top is 650..690 from the bottom.
    EXPECT_GE(text.y0, 650);
    EXPECT_LE(text.y1, 690);
}

TEST(UiDraw, APlainColouredBarShowsItsColourAndNoName) {
    if (!std::filesystem::exists(engine::window::kDefaultFontFile))
        GTEST_SKIP() << "no " << engine::window::kDefaultFontFile;
    auto font = engine::window::FontAtlas::load(engine::window::kDefaultFontFile);
    ASSERT_TRUE(font) << font.error();
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(R"({"assets": {
        "red": {"type": "texture", "width": 4, "height": 4, "color": [0.8, 0.1, 0.1, 1]},
        "healthBar": {"type": "sprite", "texture": "red"}},
      "objects": [{"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "bar", "scale": [0.3, 0.05, 1],
         "components": [{"type": "ClippedSprite", "sprite": "healthBar"}]}]}]})"));
    stage.frames(1);
    const UiDraw ui = engine::window::buildUi(stage.runtime(), 1280, 720, font->get());
    ASSERT_FALSE(ui.vertices.empty());
    for (const UiVertex& v : ui.vertices) {
        EXPECT_NE(v.mode, 1) << "a name drawn on the bar";
        // The texture keeps bytes: 0.1 / 0.8 comes back as 26 / 204.
        EXPECT_NEAR(v.g / v.r, 0.125f, 0.01f);
    }
}

}  // namespace
