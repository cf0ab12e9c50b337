// Templates: instances built in place (references inside point into the instance), overrides,
// nesting, shared template files, and prototypes that the game copies at run time.
#include <gmock/gmock.h>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/stage.h"
#include "tests/engine/scene/test_types.h"

namespace {

using namespace scene_test;
using engine::GameObject;
using ::testing::ElementsAre;

// Null when the path leads nowhere and also when the object there has no Mover, so one check
// covers both.
Mover* mover(const engine::Scene& scene, std::string_view path) {
    GameObject* o = scene.findPath(path);
    return o ? o->getComponent<Mover>() : nullptr;
}

// These tests need a registry but no runtime: they look at the scene as built, before anything
// wakes.
class Templates : public ::testing::Test {
  protected:
    Templates() { registerTestTypes(registry); }

    // Messages call the text level.json. A failed build is reported here without ending the test
    // and gives null, so each caller asserts on the pointer before using it.
    std::unique_ptr<engine::Scene> build(std::string_view json) {
        auto built = engine::buildScene(json, "level.json", registry, contentFolder());
        EXPECT_TRUE(built.ok()) << built.error();
        return built ? std::move(built).value() : nullptr;
    }

    engine::Registry registry;
};

// The turret aims its barrel; the barrel's partner is the turret root ("" inside a template).
constexpr const char* kTurret = R"(
    "Turret": { "name": "Turret", "components": [ { "type": "Mover", "speed": 2, "target": "Barrel" } ],
                "children": [ { "name": "Barrel", "components": [ { "type": "Mover", "partner": "" } ] } ] })";

// Three uses of one template: renamed at the top, renamed under a parent, and under the template's
// own name. The paths in the template are the same text for all three, so the references must be
// resolved inside each instance.
TEST_F(Templates, EachInstancePointsAtItsOwnChildren) {
    auto scene = build(std::string(R"({ "templates": {)") + kTurret + R"( },
        "objects": [ { "template": "Turret", "name": "Left", "position": [-5, 0, 0] },
                     { "name": "Base", "children": [ { "template": "Turret", "name": "Right" } ] },
                     { "template": "Turret" } ] })");
    ASSERT_TRUE(scene);
    for (const char* root : {"Left", "Base/Right", "Turret"}) {
        SCOPED_TRACE(root);
        Mover* turret = mover(*scene, root);
        Mover* barrel = mover(*scene, std::string(root) + "/Barrel");
        ASSERT_TRUE(turret && barrel);
        EXPECT_EQ(turret->target.get(), &barrel->gameObject());
        EXPECT_EQ(barrel->partner.get(), turret);
        EXPECT_FLOAT_EQ(turret->speed, 2);
    }
    EXPECT_EQ(scene->findPath("Left")->transform().localPosition(), engine::Vector3(-5, 0, 0));
    EXPECT_TRUE(scene->findTemplate("Turret"));
}

// The key "" stands for the instance root and "Barrel" for the child below it. Speed goes from the
// template's 2 to 9 in Changed and stays 2 in Plain, so the template itself must not be altered.
TEST_F(Templates, OverridesChangeOneInstanceOnly) {
    // Override paths are inside the instance; the values are read where the instance is written,
    // so "Mark" is the scene object.
    auto scene = build(std::string(R"({ "templates": {)") + kTurret + R"( },
        "objects": [ { "name": "Mark" },
                     { "template": "Turret", "name": "Changed", "active": false, "overrides": {
                         "": { "Mover": { "speed": 9 } },
                         "Barrel": { "Mover": { "enabled": false, "target": "Mark" } } } },
                     { "template": "Turret", "name": "Plain" } ] })");
    ASSERT_TRUE(scene);
    EXPECT_FLOAT_EQ(mover(*scene, "Changed")->speed, 9);
    EXPECT_FALSE(scene->findPath("Changed")->activeSelf());
    Mover* barrel = mover(*scene, "Changed/Barrel");
    EXPECT_FALSE(barrel->enabled());
    EXPECT_EQ(barrel->target.get(), scene->findPath("Mark"));
    // partner is not overridden, so it still leads to the root of this instance.
    EXPECT_EQ(barrel->partner.get(), mover(*scene, "Changed"));

    EXPECT_FLOAT_EQ(mover(*scene, "Plain")->speed, 2);
    EXPECT_TRUE(mover(*scene, "Plain/Barrel")->enabled());
    // The template gives its barrel no target, so null here shows that the override of Changed did
    // not leak.
    EXPECT_EQ(mover(*scene, "Plain/Barrel")->target.get(), nullptr);
}

// The speed of Top is 2 in Turret and 3 in Gun. Gun1 keeps the 3; Gun2 overrides it once more and
// gets 4. BigTurret starts from the same 2 and ends at 50.
TEST_F(Templates, NestedInstancesAndVariants) {
    // A gun holds a turret; a big turret is a turret with its own speed. The outer override wins
    // over the one inside the template.
    auto scene = build(std::string(R"({ "templates": {)") + kTurret + R"(,
        "Gun": { "name": "Gun", "components": [ { "type": "Mover", "target": "Top/Barrel" } ],
                 "children": [ { "template": "Turret", "name": "Top",
                                 "overrides": { "": { "Mover": { "speed": 3 } } } } ] },
        "BigTurret": { "template": "Turret", "overrides": { "": { "Mover": { "speed": 50 } } } } },
      "objects": [ { "template": "Gun", "name": "Gun1" },
                   { "template": "Gun", "name": "Gun2",
                     "overrides": { "Top": { "Mover": { "speed": 4 } } } },
                   { "template": "BigTurret" } ] })");
    ASSERT_TRUE(scene);
    // "Top/Barrel" is counted from the root of the gun, through the nested instance, so it becomes
    // Gun1/Top/Barrel in the scene.
    EXPECT_EQ(mover(*scene, "Gun1")->target.get(), scene->findPath("Gun1/Top/Barrel"));
    EXPECT_EQ(mover(*scene, "Gun2/Top")->target.get(), scene->findPath("Gun2/Top/Barrel"));
    EXPECT_EQ(mover(*scene, "Gun2/Top/Barrel")->partner.get(), mover(*scene, "Gun2/Top"));
    EXPECT_FLOAT_EQ(mover(*scene, "Gun1/Top")->speed, 3);
    EXPECT_FLOAT_EQ(mover(*scene, "Gun2/Top")->speed, 4);
    EXPECT_FLOAT_EQ(mover(*scene, "BigTurret")->speed, 50);
    EXPECT_EQ(mover(*scene, "BigTurret")->target.get(), scene->findPath("BigTurret/Barrel"));
    GameObject* big = scene->findTemplate("BigTurret");
    ASSERT_TRUE(big);
    // The template is an instance of Turret but takes its name from its own key.
    EXPECT_EQ(big->name(), "BigTurret");
}

TEST_F(Templates, SharedTemplateFilesAndAssets) {
    auto built =
        engine::buildSceneFile(contentFolder() + "/scenes/level.json", registry, contentFolder());
    ASSERT_TRUE(built.ok()) << built.error();
    const engine::Scene& scene = *built.value();
    GameObject* bullet = scene.findTemplate("Bullet");
    ASSERT_TRUE(bullet);
    // A reference to a template leads to the one prototype, not to an instance of it.
    EXPECT_EQ(mover(scene, "Gun")->target.get(), bullet);
    EXPECT_EQ(mover(scene, "Stray")->target.get(), scene.findPath("Stray/Trail"));
    EXPECT_EQ(mover(scene, "Stray")->partner.get(), mover(scene, "Stray"));
    // "spark" comes with the template file, "wall" from assets.json.
    auto* gun = scene.findPath("Gun")->getComponent<Everything>();
    ASSERT_EQ(gun->textures.size(), 2u);
    // The widths tell the two textures apart, and with them the order of the list.
    EXPECT_EQ(gun->textures[0]->width, 4);
    EXPECT_EQ(gun->textures[1]->width, 128);
    // Compares the pointers: both objects must share one asset, not hold equal copies.
    EXPECT_EQ(scene.findPath("Stray/Trail")->getComponent<Everything>()->texture, gun->textures[0]);
}

TEST_F(Templates, SharedFileErrorsNameTheFile) {
    const std::string content = contentFolder();
    // error holds the start of the message, and only that much is compared. The case of the
    // malformed file stops before the column number, so it does not depend on the exact column or
    // the text after it.
    struct Case {
        const char* uses;
        std::string error;
    } cases[] = {
        {"../outside.json",
         R"(level.json: uses "../outside.json": the file is outside the content folder)"},
        {"templates/missing.json", R"(level.json: uses "templates/missing.json": cannot read )" +
                                       content + "/templates/missing.json"},
        {"templates/broken.json", content + "/templates/broken.json: line 3, column "},
    };
    for (const auto& c : cases) {
        auto built =
            engine::buildScene(std::string(R"({ "uses": [")") + c.uses + R"("], "objects": [] })",
                               "level.json", registry, content);
        ASSERT_FALSE(built.ok()) << c.uses;
        EXPECT_EQ(built.error().substr(0, c.error.size()), c.error);
    }
}

// Bullet is used twice, yet each fault inside it gives one message, reported for the template and
// not per instance. The order is part of the check: the root override "" comes before "Tail"
// although it is written after it, and the target that leads nowhere comes last, after the faults
// in the overrides.
TEST_F(Templates, ErrorsInsideATemplateAreReportedOnceForTheTemplate) {
    const auto errors = engine::checkScene(R"({ "templates": {
          "Bullet": { "name": "Bullet", "components": [ { "type": "Mover", "speed": "fast", "target": "Nope" } ] } },
        "objects": [ { "template": "Bullet", "name": "B1" }, { "template": "Bullet", "name": "B2",
                       "overrides": { "Tail": { "Mover": {} }, "": { "Everything": {} } } } ] })",
                                           "level.json", registry);
    EXPECT_THAT(
        errors,
        ElementsAre(
            R"(level.json: template "Bullet", object "Bullet", component Mover, field "speed": expected a number, got "fast")",
            R"(level.json: object "B2", component Everything: the object has no such component to override)",
            R"(level.json: object "B2", overrides "Tail": no object at this path inside the instance)",
            R"(level.json: template "Bullet", object "Bullet", component Mover, field "target": no object at "Nope")"));
}

// The path shows where the circle closes: A holds a B, whose first child, #0, would be A again.
// Each template of the circle gives one message, and the scene object that uses A adds none.
TEST_F(Templates, CyclesAreRefused) {
    const std::string json = R"({ "templates": {
          "A": { "name": "A", "children": [ { "template": "B" } ] },
          "B": { "name": "B", "children": [ { "template": "A" } ] } },
        "objects": [ { "template": "A" } ] })";
    EXPECT_THAT(
        engine::checkScene(json, "level.json", registry),
        ElementsAre(R"(level.json: template "A", object "A/B/#0": template cycle A -> B -> A)",
                    R"(level.json: template "B", object "B/A/#0": template cycle B -> A -> B)"));
}

// ---- Prototypes at run time -------------------------------------------------------------------

TEST(TemplatePrototypes, CopiesRepointInsideReferencesAndKeepOutsideOnes) {
    // Prototypes are copied by a runtime, so unlike the tests above this one needs a full stage
    // with a scene manager.
    engine::testing::Stage stage;
    registerTestTypes(stage.registry());
    auto& scenes = engine::installSceneManager(stage.runtime(), stage.registry(), contentFolder());
    // The bullet's trail watches the scene's target, outside the template ("/" starts at the
    // scene).
    auto loaded = scenes.loadFromText(R"({ "templates": {
          "Bullet": { "name": "Bullet", "components": [ { "type": "Mover", "target": "Trail" } ],
                      "children": [ { "name": "Trail", "components": [
                          { "type": "Mover", "target": "/Target", "partner": "" } ] } ] } },
        "objects": [ { "name": "Target" },
                     { "name": "Gun", "components": [ { "type": "Mover", "target": { "template": "Bullet" } } ] } ] })",
                                      "range.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The frame gives the prototype a chance to wake by mistake before its count is read.
    stage.frames(1);

    GameObject* prototype = mover(scenes.activeScene(), "Gun")->target.get();
    ASSERT_TRUE(prototype);
    EXPECT_EQ(prototype, scenes.activeScene().findTemplate("Bullet"));
    EXPECT_EQ(prototype->getComponent<Mover>()->awakes, 0);  // prototypes never run
    // A search by name does not see the prototype; the Gun reaches it through its reference.
    EXPECT_EQ(stage.find("Bullet"), nullptr);

    GameObject& first = stage.runtime().instantiate(*prototype);
    GameObject& second = stage.runtime().instantiate(*prototype);
    GameObject* target = stage.find("Target");
    // In a copy, the links from root to Trail and from Trail to root lead to the copy's own
    // objects, while the link to Target, outside the prototype, stays as it was.
    for (GameObject* copy : {&first, &second}) {
        Mover* root = copy->getComponent<Mover>();
        Mover* trail = copy->transform().find("Trail")->gameObject().getComponent<Mover>();
        EXPECT_EQ(root->awakes, 1);
        EXPECT_EQ(root->target.get(), &trail->gameObject());
        EXPECT_EQ(trail->partner.get(), root);
        EXPECT_EQ(trail->target.get(), target);
    }
    EXPECT_NE(first.getComponent<Mover>()->target.get(),
              second.getComponent<Mover>()->target.get());
}

}  // namespace
