/*
 * Covers how renderers share or copy materials, how asset entries are parsed and checked, and how
 * texture names in materials become links to textures. Reading sharedMaterial gives the common
 * object, while calling material gives the renderer a copy of its own on first use. Assets pass
 * through two steps: an entry is turned into an object that may hold just a texture name, and
 * linking then resolves that name within the scene. Loading a scene file runs both steps.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/media/asset_links.h"
#include "engine/media/light.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/stage.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::Material;
using engine::Renderer;
using engine::Vector2;
using ::testing::ElementsAre;

struct MaterialTest : ::testing::Test {
    MediaStage stage;
    std::shared_ptr<Material> sign = std::make_shared<Material>("sign");

    Renderer& renderer(const std::string& name) {
        auto& r = stage.create(name).addComponent<Renderer>();
        // Renderers made here point at the same material object, so an unwanted write to it shows
        // up in the others.
        r.setSharedMaterial(sign);
        return r;
    }
};

TEST_F(MaterialTest, ChangingOneRenderersMaterialLeavesTheOthersAlone) {
    Renderer& a = renderer("a");
    Renderer& b = renderer("b");

    a.material().setMainTextureOffset({0, 0.25f});
    a.material().color = engine::Color::black();
    EXPECT_EQ(a.material().mainTextureOffset(), Vector2(0, 0.25f));
    EXPECT_EQ(sign->mainTextureOffset(), Vector2(0, 0));
    EXPECT_EQ(b.sharedMaterial(), sign);
    // After the first call to material, the shared slot of this renderer holds the copy,
    // recognisable by its suffix. The original keeps its offset of 0 and stays with the other
    // renderer.
    EXPECT_EQ(a.sharedMaterial()->name(), "sign (Instance)");

    // The copy is made once; later changes go to the same copy.
    Material* own = &a.material();
    a.material().setMainTextureOffset({0, 0.5f});
    // Comparing addresses proves that no second copy was made, which equal values alone would not
    // show. References taken earlier therefore stay in use.
    EXPECT_EQ(&a.material(), own);
    EXPECT_EQ(own->mainTextureOffset(), Vector2(0, 0.5f));
}

TEST_F(MaterialTest, SharedMaterialChangesEveryRendererThatSharesIt) {
    Renderer& a = renderer("a");
    Renderer& b = renderer("b");
    // Writing through the shared pointer makes no copy, so the change is seen through the other
    // renderer too.
    a.sharedMaterial()->color = engine::Color::black();
    EXPECT_EQ(b.sharedMaterial()->color, engine::Color::black());
    EXPECT_EQ(b.material().color, engine::Color::black());  // the copy starts from the shared one
}

TEST_F(MaterialTest, CopiedObjectGetsItsOwnMaterialOnFirstChange) {
    Renderer& a = renderer("a");
    a.material().setMainTextureOffset({0, 1});
    // The source already owns a copy at this point. The new object must not treat that copy as its
    // own, or its offset of 2 would overwrite the 1 set before.
    auto& copy = stage.runtime().instantiate(a.gameObject());
    Renderer& c = *copy.getComponent<Renderer>();
    c.material().setMainTextureOffset({0, 2});
    EXPECT_EQ(a.material().mainTextureOffset(), Vector2(0, 1));
    EXPECT_EQ(c.material().mainTextureOffset(), Vector2(0, 2));
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsADefaultOne) {
    auto& r = stage.create("bare").addComponent<Renderer>();
    r.material().color = engine::Color::black();
    // Slot 0 was empty, so asking for the material fills it with one that the renderer owns, and
    // the shared getter then returns that same material.
    EXPECT_TRUE(r.ownsMaterial(0));
    EXPECT_EQ(r.sharedMaterial()->color, engine::Color::black());
}

// Reduces the outcome of building an asset to one string: ok, the factory's error, or a text of
// its own when the kind is unknown. A factory that returns an asset and also sets an error breaks
// the rule that exactly one of them is given, and gets a separate text so that no expected result
// matches it.
std::string build(const engine::Registry& registry, const std::string& kind,
                  const std::string& entryText) {
    const engine::AssetFactory* factory = registry.assetKind(kind);
    if (!factory) return "no asset kind " + kind;
    std::string error;
    auto asset = (*factory)("x", nlohmann::json::parse(entryText), error);
    if (asset && !error.empty()) return "asset and error";
    return asset ? "ok" : error;
}

TEST_F(MaterialTest, AssetEntriesAreCheckedWithOneClearMessage) {
    struct Case {
        const char* kind;
        const char* entry;
        const char* result;
    };
    // Expected messages are compared whole, so an entry must yield exactly one complaint. The 4096
    // by 4096 texture is accepted with its file merely named, as building the entry does not open
    // it.
    const Case cases[] = {
        {"audioClip", R"({"length": 2.5, "file": "a.ogg"})", "ok"},
        {"audioClip", R"({})", "missing \"length\""},
        {"audioClip", R"({"length": -1})", "\"length\" must be 0 or more"},
        {"audioClip", R"({"length": "long"})", "\"length\" must be a number"},
        {"audioClip", R"({"lenght": 1})", "unknown key \"lenght\""},
        {"audioClip", R"([1, 2])", "the entry must be a JSON object"},
        {"texture", R"({"width": 4, "height": 2, "color": [1, 0, 0]})", "ok"},
        {"texture", R"({"width": 4096, "height": 4096, "file": "big.png"})", "ok"},
        {"texture", R"({"width": 0, "height": 2})", "\"width\" must lie in 1..8192"},
        {"texture", R"({"width": 2.5, "height": 2})", "\"width\" must be a whole number"},
        {"texture", R"({"width": 2, "height": 2, "color": [2, 0, 0]})",
         "\"color\" must lie in 0..1"},
        {"texture", R"({"width": 2, "height": 2, "file": "a.png", "color": [1, 1, 1]})",
         "a texture has either a \"file\" or a \"color\""},
        {"material", R"({"shader": "Unlit", "color": [1, 1, 1, 0.5], "mainTexture": "t",
                         "textureOffset": {"_MainTex": [0, 0.5]}})",
         "ok"},
        {"material", R"({"color": [1, 1]})", "\"color\" must be [r, g, b] or [r, g, b, a]"},
        {"material", R"({"textureScale": {"_MainTex": [1]}})",
         "\"textureScale._MainTex\" must be [x, y]"},
        {"shader", R"({"file": "tile.glsl"})", "ok"},
        {"shader", R"({"file": 3})", "\"file\" must be a string"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(build(stage.registry(), c.kind, c.entry), c.result) << c.kind << " " << c.entry;
}

TEST_F(MaterialTest, FileTextureKeepsItsSizeWithoutPixelsAndSolidOneIsFilled) {
    std::string error;
    auto file = std::static_pointer_cast<engine::Texture>(engine::Texture::fromEntry(
        "big", nlohmann::json::parse(R"({"width": 4096, "height": 2048, "file": "b.png"})"),
        error));
    // The size comes from the entry, so layout can rely on it before the image has been decoded.
    EXPECT_EQ(file->width(), 4096);
    EXPECT_FALSE(file->hasPixels());

    engine::Texture icon("icon", 2, 1, engine::Color::black());
    // A 2 by 1 texture needs 2 * 1 * 4 = 8 bytes of RGBA. Three bytes are refused and the black
    // fill stays.
    EXPECT_FALSE(icon.setPixels({1, 2, 3}));  // a decoded image of the wrong size changes nothing
    EXPECT_EQ(icon.pixel(1, 0), engine::Color::black());
    EXPECT_TRUE(icon.setPixels({255, 0, 0, 255, 0, 0, 255, 255}));
    // The second pixel is bytes 4 to 7, so 0, 0, 255, 255 reads back as opaque blue once scaled to
    // 0..1.
    EXPECT_EQ(icon.pixel(1, 0), (engine::Color{0, 0, 1, 1}));
}

TEST_F(MaterialTest, LinkingResolvesTextureNamesAndReportsMissingOnes) {
    engine::Scene& scene = stage.runtime().scene();
    std::string error;
    auto brick = std::make_shared<engine::Texture>("brick", 2, 2);
    scene.addAsset(brick);
    scene.addAsset(
        Material::fromEntry("wall", nlohmann::json::parse(R"({"mainTexture": "brick"})"), error));
    scene.addAsset(
        Material::fromEntry("roof", nlohmann::json::parse(R"({"mainTexture": "tiles"})"), error));
    // A material that names no texture has nothing to resolve and must not be reported.
    scene.addAsset(std::make_shared<Material>("plain"));

    // A missing texture is reported, but it does not keep the other materials from being linked.
    EXPECT_THAT(engine::linkAssets(scene),
                ElementsAre("material \"roof\": no texture named \"tiles\""));
    auto wall = std::dynamic_pointer_cast<Material>(scene.findAsset("wall"));
    EXPECT_EQ(wall->mainTexture(), brick);

    auto tiles = std::make_shared<engine::Texture>("tiles", 1, 1);
    // The second pass is given a lookup for names the scene lacks. The texture tiles is never
    // added to the scene, so the empty list of problems shows that the lookup supplied it.
    EXPECT_THAT(engine::linkAssets(scene,
                                   [&](std::string_view n) -> std::shared_ptr<engine::Asset> {
                                       return n == "tiles" ? tiles : nullptr;
                                   }),
                ::testing::IsEmpty());
}

TEST_F(MaterialTest, OnlyARealtimeProbeRendersOnRequest) {
    auto& probe = stage.create("probe").addComponent<engine::ReflectionProbe>();
    // A refused request returns 0 and logs a line. It does not use up a number, so the first real
    // render returns 1.
    EXPECT_EQ(probe.renderProbe(), 0);
    EXPECT_THAT(stage.log(),
                ElementsAre("Reflection probe on probe is not realtime; not rendered"));
    probe.mode = engine::ReflectionProbeMode::Realtime;
    EXPECT_EQ(probe.renderProbe(), 1);
    EXPECT_EQ(probe.renderProbe(), 2);
    EXPECT_EQ(probe.renderCount(), 2);
}

}  // namespace
}  // namespace firebell_test

namespace {

// Linking is part of loading here: the test never calls linkAssets itself.
TEST(MaterialLinking, SceneFilesResolveTextureNamesWhileLoading) {
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(R"({
        "assets": {
            "brick": {"type": "texture", "width": 2, "height": 2, "color": [1, 0, 0]},
            "wall": {"type": "material", "mainTexture": "brick"}
        },
        "objects": []
    })"));
    auto wall =
        std::dynamic_pointer_cast<engine::Material>(stage.runtime().scene().findAsset("wall"));
    ASSERT_NE(wall, nullptr);
    // Both sides are pointers, so this asks for the very texture in the scene and not an equal
    // one.
    EXPECT_EQ(wall->mainTexture(), stage.runtime().scene().findAsset("brick"));

    engine::testing::Stage broken;
    auto& manager = *broken.runtime().service<engine::SceneManager>();
    // Loading through the manager returns the failure as a result whose text can be checked. The
    // unresolved name has to appear in it, so that the author of a scene can find the entry.
    auto result = manager.loadFromText(
        R"({"assets": {"wall": {"type": "material", "mainTexture": "nope"}}, "objects": []})",
        "wall.json");
    ASSERT_FALSE(result.ok());
    EXPECT_THAT(result.error(), ::testing::HasSubstr("nope"));
}

}  // namespace
