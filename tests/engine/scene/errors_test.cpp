// A scene that does not load is refused with one message naming the file, the object path and
// the field; the check collects every error instead of stopping at the first.
#include <gmock/gmock.h>

#include "engine/scene/scene_loader.h"
#include "engine/testing/case_name.h"
#include "tests/engine/scene/test_types.h"

namespace {

using namespace scene_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// One row of the table: a description that also becomes the test's name, the input, and the
// complete expected message. The message is compared as a whole, so any change of wording in the
// loader must be repeated here.
struct BadScene {
    const char* what;
    const char* json;
    const char* error;
};

// Each scene holds exactly one fault. The objects around it are shared by most cases:
//     A (no components), HUD/pause (the component under test), assets brick (texture), click
//     (sound)
std::string scene(const std::string& component, const std::string& extra = "") {
    // The component lands on the child "pause" of "HUD", which is why the expected messages for
    // such rows name "HUD/pause". The assets and object A are there so that a row can refer to
    // something that exists but does not fit, such as the sound "click" in a list of textures.
    return R"({ "assets": { "brick": { "type": "texture", "width": 8 }, "click": { "type": "sound" } },
                "objects": [ { "name": "A" )" +
           extra + R"( }, { "name": "HUD", "children": [ { "name": "pause", "components": [ )" +
           component + " ] } ] } ] }";
}

class SceneErrors : public ::testing::TestWithParam<BadScene> {
  protected:
    // gtest builds a new fixture for each test, so the types are registered afresh and before the
    // test body runs.
    SceneErrors() { registerTestTypes(registry); }
    engine::Registry registry;
};

// Rows hold either a whole scene or just the component entry to put on "HUD/pause".
std::string text(const BadScene& c) {
    // A row counts as a whole scene when it contains the quoted key "objects" or "templates". The
    // closing quote matters: the row with { "template": "Nope" } must not match, since it is a
    // component entry and has to be wrapped. A new component row that contains either quoted word
    // would be passed on unwrapped.
    const std::string j = c.json;
    const bool whole = j.find("\"objects\"") != j.npos || j.find("\"templates\"") != j.npos;
    return whole ? j : scene(j);
}

// Runs the same text through both entry points. Building must stop with the expected message, and
// checking must return a list of exactly that one message, so a row whose mistake sets off a
// second error fails here.
TEST_P(SceneErrors, IsRefusedWithOneMessage) {
    const BadScene& c = GetParam();
    const std::string json = text(c);
    auto built = engine::buildScene(json, "level.json", registry);
    // This has to be fatal, because the next line reads the error, which is there only if building
    // failed.
    ASSERT_FALSE(built.ok()) << c.what;
    EXPECT_EQ(built.error(), c.error) << c.what;
    EXPECT_THAT(engine::checkScene(json, "level.json", registry), ElementsAre(c.error)) << c.what;
}

// An object without a usable name appears in the path by its index among its siblings: "A/#0" for
// the nameless first child of A, "#0" for a root whose name is refused. Array elements are also
// counted from 0, so "x" in [1, "x"] is element 1. In the last row the raw string hands the parser
// an escaped line break; the message must show it escaped again, which keeps it on one line.
const BadScene kBadScenes[] = {
    {"unknown top-level key", R"({ "objects": [], "obejcts": [] })",
     R"(level.json: unknown key "obejcts")"},
    {"no objects", R"({ "templates": {} })", R"(level.json: missing "objects")"},
    {"unknown object key", R"({ "objects": [ { "name": "A", "positon": [0, 0, 0] } ] })",
     R"(level.json: object "A": unknown key "positon")"},
    {"object without a name",
     R"({ "objects": [ { "name": "A", "children": [ { "tag": "x" } ] } ] })",
     R"(level.json: object "A/#0": missing "name")"},
    {"name with a slash", R"({ "objects": [ { "name": "a/b" } ] })",
     R"(level.json: object "#0", key "name": expected a name without '/', got "a/b")"},
    {"pose of two numbers", R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })",
     R"(level.json: object "A", key "position": expected [x, y, z], got [1,2])"},
    {"layer out of range", R"({ "objects": [ { "name": "A", "layer": 40 } ] })",
     R"(level.json: object "A", key "layer": 40 is outside 0..31)"},
    {"unknown component type", R"({ "type": "Mvoer" })",
     R"(level.json: object "HUD/pause", component Mvoer: unknown component type)"},
    {"unknown field", R"({ "type": "Mover", "sped": 1 })",
     R"(level.json: object "HUD/pause", component Mover, field "sped": unknown field)"},
    {"text for a number", R"({ "type": "Mover", "speed": "abc" })",
     R"(level.json: object "HUD/pause", component Mover, field "speed": expected a number, got "abc")"},
    {"fraction for an integer", R"({ "type": "Everything", "count": 2.5 })",
     R"(level.json: object "HUD/pause", component Everything, field "count": expected an integer, got 2.5)"},
    {"integer out of range", R"({ "type": "Everything", "count": 3000000000 })",
     R"(level.json: object "HUD/pause", component Everything, field "count": 3000000000 is outside the integer range)"},
    {"colour out of range", R"({ "type": "Everything", "tint": [1.5, 0, 0] })",
     R"(level.json: object "HUD/pause", component Everything, field "tint": colour value 1.5 is outside 0..1)"},
    {"unknown enumeration name", R"({ "type": "Everything", "mode": "Fastt" })",
     R"(level.json: object "HUD/pause", component Everything, field "mode": unknown name "Fastt" (one of Slow, Fast, Turbo))"},
    {"bad array element", R"({ "type": "Everything", "counts": [1, "x"] })",
     R"(level.json: object "HUD/pause", component Everything, field "counts", element 1: expected an integer, got "x")"},
    {"single value for an array", R"({ "type": "Everything", "labels": "a" })",
     R"(level.json: object "HUD/pause", component Everything, field "labels": expected an array, got "a")"},
    {"path to nothing", R"({ "type": "Mover", "target": "HUD/paws" })",
     R"(level.json: object "HUD/pause", component Mover, field "target": no object at "HUD/paws")"},
    {"number for a reference", R"({ "type": "Mover", "target": 5 })",
     R"(level.json: object "HUD/pause", component Mover, field "target": expected an object path, null or {"template": name}, got 5)"},
    {"object without the component", R"({ "type": "Mover", "partner": "A" })",
     R"(level.json: object "HUD/pause", component Mover, field "partner": object "A" has no Mover component)"},
    {"unknown template reference", R"({ "type": "Mover", "target": { "template": "Nope" } })",
     R"(level.json: object "HUD/pause", component Mover, field "target": unknown template "Nope")"},
    {"unknown asset", R"({ "type": "Everything", "texture": "brik" })",
     R"(level.json: object "HUD/pause", component Everything, field "texture": unknown asset "brik")"},
    {"asset of another kind", R"({ "type": "Everything", "textures": ["brick", "click"] })",
     R"(level.json: object "HUD/pause", component Everything, field "textures", element 1: asset "click" is a sound, not a texture)"},
    {"asset its factory refuses",
     R"({ "assets": { "brick": { "type": "texture" } }, "objects": [] })",
     R"(level.json: asset "brick": a texture needs a whole-number "width")"},
    {"unknown asset kind", R"({ "assets": { "brick": { "type": "sprite" } }, "objects": [] })",
     R"(level.json: asset "brick": unknown asset kind "sprite")"},
    {"unknown template", R"({ "objects": [ { "template": "Bulet", "name": "B1" } ] })",
     R"(level.json: object "B1": unknown template "Bulet")"},
    {"key with a line break", R"({ "objects": [ { "name": "A\nB", "t\u001bg": 1 } ] })",
     R"(level.json: object "A\nB": unknown key "t\u001bg")"},
};

// gtest accepts only letters, digits and underscores in these names and requires them to be
// unique. The descriptions contain spaces, hence the conversion, and two rows must not share a
// description.
INSTANTIATE_TEST_SUITE_P(Table, SceneErrors, ::testing::ValuesIn(kBadScenes), [](const auto& info) {
    return engine::testing::caseName(info.param.what);
});

class SceneCheck : public ::testing::Test {
  protected:
    SceneCheck() { registerTestTypes(registry); }
    engine::Registry registry;
};

TEST_F(SceneCheck, SyntaxErrorNamesLineAndColumn) {
    auto built =
        engine::buildScene("{ \"objects\": [\n  { \"name\": \"A\" },\n  { \"name\": tru }\n] }",
                           "level.json", registry);
    ASSERT_FALSE(built.ok());
    EXPECT_THAT(built.error(), StartsWith("level.json: line 3, column "));
    EXPECT_THAT(built.error(), HasSubstr("syntax error"));
}

// Covers both comment styles, and also shows that an empty "objects" list is a valid scene, unlike
// a missing one.
TEST_F(SceneCheck, CommentsAreAllowed) {
    auto built = engine::buildScene("{ // the menu\n \"objects\": [ /* none yet */ ] }",
                                    "menu.json", registry);
    EXPECT_TRUE(built.ok()) << built.error();
}

// The two objects hold four mistakes between them. The bad target belongs to A, yet it is reported
// after those of B, because paths are looked up in a later pass.
TEST_F(SceneCheck, CollectsEveryErrorWhileLoadingStopsAtTheFirst) {
    const std::string json = R"({ "objects": [
        { "name": "A", "components": [ { "type": "Mover", "speed": "fast", "target": "Nowhere" } ] },
        { "name": "B", "colour": 1, "components": [ { "type": "Ghost" } ] } ] })";
    const auto errors = engine::checkScene(json, "level.json", registry);
    // Reference errors come last: references are resolved once every object exists.
    EXPECT_THAT(
        errors,
        ElementsAre(
            R"(level.json: object "A", component Mover, field "speed": expected a number, got "fast")",
            R"(level.json: object "B": unknown key "colour")",
            R"(level.json: object "B", component Ghost: unknown component type)",
            R"(level.json: object "A", component Mover, field "target": no object at "Nowhere")"));
    auto built = engine::buildScene(json, "level.json", registry);
    // Building reports the first entry of the same list, so the two functions must visit the scene
    // in the same order.
    EXPECT_EQ(built.error(), errors.front());
}

// The list of scenes is read from build.json directly inside the folder passed in. The second call
// passes the scenes folder, which has no such file, so the unreadable list is itself reported as
// the single error.
TEST_F(SceneCheck, ContentCheckCoversEveryListedScene) {
    EXPECT_THAT(
        engine::checkContent(registry, contentFolder()),
        ElementsAre(
            contentFolder() +
            R"(/scenes/broken.json: object "Door", component Mover, field "sped": unknown field)"));
    EXPECT_THAT(engine::checkContent(registry, contentFolder() + "/scenes"),
                ElementsAre(contentFolder() + "/scenes/build.json: cannot read file"));
}

TEST_F(SceneCheck, HostileNestingIsRefused) {
    std::string deep = R"({ "name": "Leaf" })";
    // Each pass wraps the text so far in one more parent. With the leaf that makes 101 levels,
    // well beyond the limit of 64.
    for (int i = 0; i < 100; ++i)
        deep = R"({ "name": "N", "children": [ )" + deep + " ] }";
    auto built = engine::buildScene(R"({ "objects": [ )" + deep + " ] }", "deep.json", registry);
    ASSERT_FALSE(built.ok());
    EXPECT_THAT(built.error(), HasSubstr("objects are nested more than 64 levels deep"));

    // Printing a value for a message recurses, so deep values are refused while parsing.
    const std::string value = std::string(100000, '[') + std::string(100000, ']');
    // The brackets stand where a number belongs, but the depth limit has to strike before the
    // field is looked at. The expected message therefore names no object or field, just the file.
    built = engine::buildScene(
        R"({ "objects": [ { "name": "A", "components": [ { "type": "Mover", "speed": )" + value +
            " } ] } ] }",
        "deep.json", registry);
    EXPECT_EQ(built.error(), "deep.json: values are nested more than 256 levels deep");

    // Templates that multiply: 10 levels of ten copies each would be ten billion objects.
    std::string templates = R"("T0": { "name": "x" })";
    // Level i holds ten references to level i - 1, so the text grows by ten short entries per
    // level while the objects multiply: T1 stands for 11 objects, T2 for 111, and T10 for more
    // than eleven billion. A limit applied only after expansion would come too late.
    for (int i = 1; i <= 10; ++i) {
        std::string copies;
        for (int k = 0; k < 10; ++k)
            copies +=
                std::string(k ? "," : "") + R"({ "template": "T)" + std::to_string(i - 1) + "\" }";
        templates +=
            ", \"T" + std::to_string(i) + R"(": { "name": "x", "children": [ )" + copies + " ] }";
    }
    // "objects" is empty, so nothing places a template. The refusal must come from examining the
    // templates themselves.
    built = engine::buildScene(R"({ "templates": { )" + templates + R"( }, "objects": [] })",
                               "bomb.json", registry);
    ASSERT_FALSE(built.ok());
    EXPECT_THAT(built.error(), HasSubstr("more than"));
}

}  // namespace
