// Scene files set every kind of field, pose and object property, and references resolve once the
// whole tree exists.
#include <gmock/gmock.h>

#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/test_types.h"

namespace {

using namespace scene_test;
using ::testing::ElementsAre;

// Loads scenes from text and compares the resulting objects with it. The scene returned by build()
// owns them, so pointers taken from it are valid only while it lives.
class SceneFields : public ::testing::Test {
  protected:
    SceneFields() { registerTestTypes(registry); }

    std::unique_ptr<engine::Scene> build(std::string_view json) {
        auto built = engine::buildScene(json, "fields.json", registry);
        // A gtest ASSERT can't be used in a function that returns a value, so a failed load is
        // recorded here and null is returned. Each test must then stop with its own ASSERT_TRUE
        // before using the scene.
        EXPECT_TRUE(built.ok()) << built.error();
        return built ? std::move(built).value() : nullptr;
    }

    engine::Registry registry;
};

// Besides one value of each kind, the input mixes in the looser spellings the loader accepts, such
// as whole numbers for fractions and numbers for enumeration names. The checks below pin down what
// each turns into.
TEST_F(SceneFields, EveryKindOfFieldAndArraysAreSet) {
    // The holder comes first: its references point forward to objects built after it.
    auto scene = build(R"({
      "assets": { "brick": { "type": "texture", "width": 64 },
                  "stone": { "type": "texture", "width": 32 } },
      "objects": [
        { "name": "Holder", "components": [ { "type": "Everything",
            "flag": true, "count": 7, "ratio": 2, "label": "hello",
            "offset": [1, 2, 3], "tint": [0.5, 0.25, 1], "mode": "Fast",
            "target": "World/Ship", "pivot": "World", "mover": "World/Ship", "texture": "brick",
            "flags": [true, false, true], "counts": [1, -2, 3.0], "ratios": [0.5, 4],
            "labels": ["a", "b"], "points": [[1, 2, 3], [4, 5]], "tints": [[0, 0, 0, 0.5]],
            "modes": ["Turbo", 0, 1], "targets": ["World", null, "/World/Ship"],
            "movers": ["World/Ship", null], "textures": ["stone", null, "brick"] } ] },
        { "name": "World", "children": [
            { "name": "Ship", "components": [ { "type": "Mover" } ] } ] }
      ] })");
    ASSERT_TRUE(scene);
    auto* e = scene->findPath("Holder")->getComponent<Everything>();
    engine::GameObject* world = scene->findPath("World");
    engine::GameObject* ship = scene->findPath("World/Ship");
    ASSERT_TRUE(e && world && ship);

    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 7);
    EXPECT_FLOAT_EQ(e->ratio, 2);
    EXPECT_EQ(e->label, "hello");
    EXPECT_EQ(e->offset, engine::Vector3(1, 2, 3));
    // Three numbers are enough for a colour; the missing alpha becomes 1.
    EXPECT_EQ(e->tint, (engine::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(e->mode, Mode::Fast);
    EXPECT_EQ(e->target.get(), ship);
    // The same kind of path fills different reference types: "World" gives its Transform here, and
    // "World/Ship" gives its Mover component below.
    EXPECT_EQ(e->pivot.get(), &world->transform());
    EXPECT_EQ(e->mover.get(), ship->getComponent<Mover>());
    ASSERT_TRUE(e->texture);
    EXPECT_EQ(e->texture->width, 64);
    // Compares pointers, not contents: the field must share the asset held by the scene instead of
    // getting its own copy.
    EXPECT_EQ(e->texture, scene->findAsset("brick"));

    EXPECT_THAT(e->flags, ElementsAre(true, false, true));
    // 3.0 was written for the last element. A number with a decimal point is accepted for an
    // integer as long as its value is whole; 2.5 is refused.
    EXPECT_THAT(e->counts, ElementsAre(1, -2, 3));
    EXPECT_THAT(e->ratios, ElementsAre(0.5f, 4.0f));
    EXPECT_THAT(e->labels, ElementsAre("a", "b"));
    // [4, 5] is filled up with z = 0. This leniency is for fields; an object's "position" with two
    // numbers is an error.
    EXPECT_THAT(e->points, ElementsAre(engine::Vector3(1, 2, 3), engine::Vector3(4, 5, 0)));
    EXPECT_THAT(e->tints, ElementsAre(engine::Color{0, 0, 0, 0.5f}));
    // The input was "Turbo", 0, 1. Numbers select by value, so 0 is Slow and 1 is Fast.
    EXPECT_THAT(e->modes, ElementsAre(Mode::Turbo, Mode::Slow, Mode::Fast));
    ASSERT_EQ(e->targets.size(), 3u);
    EXPECT_EQ(e->targets[0].get(), world);
    // A null keeps its place in the array as an empty reference, so later elements do not shift.
    EXPECT_EQ(e->targets[1].get(), nullptr);
    // Written as "/World/Ship": a leading slash is allowed and leads to the same object.
    EXPECT_EQ(e->targets[2].get(), ship);
    ASSERT_EQ(e->movers.size(), 2u);
    EXPECT_EQ(e->movers[0].get(), ship->getComponent<Mover>());
    EXPECT_EQ(e->movers[1].get(), nullptr);
    ASSERT_EQ(e->textures.size(), 3u);
    EXPECT_EQ(e->textures[0]->width, 32);
    EXPECT_EQ(e->textures[1], nullptr);
    EXPECT_EQ(e->textures[2]->width, 64);
}

// Plain sets nothing but its name and so shows the defaults. Crate sets every property to
// something other than its default, so a key that was skipped would show.
TEST_F(SceneFields, ObjectPropertiesPoseAndDefaults) {
    auto scene = build(R"({ "objects": [
        { "name": "Plain" },
        { "name": "Crate", "tag": "pickup", "layer": 8, "active": false, "static": true,
          "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "components": [ { "type": "Mover", "enabled": false, "speed": 4 } ],
          "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] } ] })");
    ASSERT_TRUE(scene);
    // The scene takes its name from the file name without the extension.
    EXPECT_EQ(scene->name(), "fields");
    EXPECT_EQ(scene->file(), "fields.json");

    engine::GameObject* plain = scene->findPath("Plain");
    EXPECT_EQ(plain->tag(), "Untagged");
    EXPECT_EQ(plain->layer(), 0);
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_FALSE(plain->isStatic());

    engine::GameObject* crate = scene->findPath("Crate");
    EXPECT_EQ(crate->tag(), "pickup");
    EXPECT_EQ(crate->layer(), 8);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_TRUE(crate->isStatic());
    EXPECT_EQ(crate->transform().localPosition(), engine::Vector3(1, 2, 3));
    // Angles are in degrees. A turn of 90 about y swings forward from +z to +x, giving (1, 0, 0);
    // read as radians, x would be about 0.89. The tolerance absorbs rounding in the rotation.
    const engine::Vector3 forward = crate->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-5);
    EXPECT_NEAR(forward.z, 0, 1e-5);
    EXPECT_EQ(crate->transform().localScale(), engine::Vector3(2));
    // Neither the inactive object nor "enabled": false keeps the component from being created and
    // its fields from being set.
    auto* mover = crate->getComponent<Mover>();
    ASSERT_TRUE(mover);
    EXPECT_FALSE(mover->enabled());
    EXPECT_FLOAT_EQ(mover->speed, 4);
    // Children keep the order of the file, which code that goes through them by index depends on.
    ASSERT_EQ(crate->children().size(), 3u);
    EXPECT_EQ(crate->children()[0]->name(), "A");
    EXPECT_EQ(crate->children()[2]->name(), "C");
    // Nothing has woken: the scene is detached until the runtime takes it.
    EXPECT_EQ(mover->awakes, 0);
    EXPECT_FALSE(mover->live());
}

}  // namespace
