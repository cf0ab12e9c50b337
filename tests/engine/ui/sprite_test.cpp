/*
 * Covers sprites from scene entry to screen: building assets, linking them by name, switching a
 * renderer's sprite, clipping, and visibility under a canvas. Assets are first made one by one and
 * hold only names; linkAssets then joins sprites to textures and collections and returns a list of
 * problems, empty when there are none. Switching by name works before and after that step, and
 * stays within the current sprite's collection.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/media/asset_links.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_renderer.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::Sprite;
using engine::SpriteRenderer;
using ::testing::ElementsAre;

// The paper's pages and a book's pages, built from scene entries the way the scene loader does.
void addAssets(MediaStage& stage) {
    // Three entries are special: Book_1 has no rectangle, Book_2 names no collection although book
    // lists it, and the collections come before the sprites they list. Tests below depend on each
    // name here.
    const char* entries[][3] = {
        {"texture", "atlas", R"({"width": 512, "height": 256})"},
        {"spriteCollection", "paper", R"({"sprites": ["Paper_0", "Paper_1"]})"},
        {"spriteCollection", "book", R"({"sprites": ["Book_1", "Book_2"]})"},
        {"sprite", "Paper_0",
         R"({"texture": "atlas", "rect": [0, 0, 256, 256], "collection": "paper"})"},
        {"sprite", "Paper_1",
         R"({"texture": "atlas", "rect": [256, 0, 256, 256], "collection": "paper"})"},
        {"sprite", "Book_1", R"({"texture": "atlas", "collection": "book"})"},
        {"sprite", "Book_2", R"({"texture": "atlas"})"},
    };
    for (auto& [kind, name, json] : entries) {
        std::string error;
        // assetKind gives a pointer to the builder for that kind, which returns null and fills
        // error when an entry is bad.
        auto asset = (*stage.registry().assetKind(kind))(name, nlohmann::json::parse(json), error);
        ASSERT_TRUE(asset) << name << ": " << error;
        stage.runtime().scene().addAsset(asset);
    }
}

// Gives null both for an unknown name and for an asset that is not a Sprite, since the cast fails
// quietly.
std::shared_ptr<Sprite> spriteNamed(MediaStage& stage, const std::string& name) {
    return std::dynamic_pointer_cast<Sprite>(stage.runtime().scene().findAsset(name));
}

TEST(SpriteTest, SwitchesOnlyWithinTheSpritesOwnCollection) {
    // Both rounds expect the same results and the same log lines, so a renderer must not need
    // linked assets to find its sprite's collection.
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "not linked yet");
        MediaStage stage;
        addAssets(stage);
        if (linked) {
            EXPECT_THAT(engine::linkAssets(stage.runtime().scene()), ::testing::IsEmpty());
        }
        auto& paper = stage.create("Paper").addComponent<SpriteRenderer>();
        paper.sprite = spriteNamed(stage, "Paper_0");

        EXPECT_TRUE(paper.setSprite("Paper_1"));
        EXPECT_EQ(paper.sprite, spriteNamed(stage, "Paper_1"));

        // Book_1 exists in the scene but belongs to another collection.
        EXPECT_FALSE(paper.setSprite("Book_1"));
        // Paper_9 exists nowhere, yet it is reported just like Book_1; after either failure the
        // renderer keeps Paper_1.
        EXPECT_FALSE(paper.setSprite("Paper_9"));
        EXPECT_EQ(paper.sprite, spriteNamed(stage, "Paper_1"));
        EXPECT_THAT(stage.log(), ElementsAre("No sprite Book_1 in collection paper of Paper",
                                             "No sprite Paper_9 in collection paper of Paper"));
    }
}

TEST(SpriteTest, LinkingFillsTexturesAndClaimsSpritesForTheirCollection) {
    MediaStage stage;
    addAssets(stage);
    ASSERT_THAT(engine::linkAssets(stage.runtime().scene()), ::testing::IsEmpty());
    auto book = spriteNamed(stage, "Book_1");
    EXPECT_EQ(book->rect, (engine::Rect{0, 0, 512, 256}));  // no rectangle: the whole texture
    // A sprite that names no collection joins the one that lists it.
    EXPECT_EQ(spriteNamed(stage, "Book_2")->collectionName(), "book");
    // The claim sets the link to the collection object as well as the name.
    EXPECT_EQ(spriteNamed(stage, "Book_2")->collection()->name(), "book");
}

TEST(SpriteTest, SpriteClaimingACollectionThatDoesNotListItIsReported) {
    MediaStage stage;
    std::string error;
    auto& scene = stage.runtime().scene();
    // The collection lists nothing, so a sprite that claims it has a valid name to point to but no
    // entry there.
    scene.addAsset(std::make_shared<engine::SpriteCollection>("paper"));
    scene.addAsset(
        Sprite::fromEntry("stray", nlohmann::json::parse(R"({"collection": "paper"})"), error));
    scene.addAsset(
        Sprite::fromEntry("lost", nlohmann::json::parse(R"({"collection": "gone"})"), error));
    // ElementsAre also fixes the order: lost is reported before stray although stray was added
    // first.
    EXPECT_THAT(engine::linkAssets(scene),
                ElementsAre("sprite \"lost\": no sprite collection named \"gone\"",
                            "sprite \"stray\": collection \"paper\" does not list it"));
}

TEST(SpriteTest, RunTimeSpriteFromADownloadedIcon) {
    auto icon = std::make_shared<engine::Texture>("icon", 128, 64);
    auto sprite = Sprite::create(icon, {0, 0, 128, 64});
    EXPECT_EQ(sprite->texture, icon);
    // 128 by 64 pixels become 1.28 by 0.64 units, so a sprite made this way has 100 pixels to the
    // unit; its pivot defaults to the centre.
    EXPECT_EQ(sprite->size(), engine::Vector2(1.28f, 0.64f));
    EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0.5f));
}

TEST(SpriteTest, ClipRectangleStaysInsideTheSprite) {
    MediaStage stage;
    auto& bar = stage.create("bar").addComponent<engine::ClippedSprite>();
    // The width is 100 / 50 = 2 and is cut to 1, so the bar shows full instead of reaching past
    // its sprite.
    bar.setClipRect({0, 0, 100.0f / 50, 1});  // a health of 100 on a bar that 50 fills
    EXPECT_EQ(bar.clipRect(), (engine::Rect{0, 0, 1, 1}));
    // The corner is clamped first, then the size is cut to the room left: y goes from -1 to 0 and
    // keeps its height of 0.5, while x at 0.5 leaves only 0.5 of the 0.8 width.
    bar.setClipRect({0.5f, -1, 0.8f, 0.5f});
    EXPECT_EQ(bar.clipRect(), (engine::Rect{0.5f, 0, 0.5f, 0.5f}));
    // A lookup by the base type finds a derived component, and gives null on an object without
    // one.
    EXPECT_EQ(stage.create("x").getComponent<engine::Renderer>(), nullptr);
    EXPECT_EQ(bar.gameObject().getComponent<engine::Renderer>(), &bar);  // a renderer like any
}

TEST(SpriteTest, DisabledCanvasHidesEverythingUnderIt) {
    MediaStage stage;
    auto& hud = stage.create("HUD");
    auto& canvas = hud.addComponent<engine::Canvas>();
    // The image sits two levels below the canvas, so visibility has to look past the direct
    // parent.
    auto& blood = hud.createChild("Panel").createChild("blood").addComponent<engine::Image>();
    EXPECT_TRUE(engine::shownOnScreen(blood));
    canvas.setEnabled(false);
    EXPECT_FALSE(engine::shownOnScreen(blood));
    canvas.setEnabled(true);
    // With the canvas back on, the image's own switch is enough to hide it.
    blood.setEnabled(false);
    EXPECT_FALSE(engine::shownOnScreen(blood));
}

}  // namespace
}  // namespace firebell_test
