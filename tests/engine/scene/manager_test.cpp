// The build list and the scene manager: loads at the end of the frame, asynchronous loads over
// several frames, refused scenes that leave the running one alone, and kept objects.
#include <gmock/gmock.h>

#include "engine/scene/scene_manager.h"
#include "engine/testing/stage.h"
#include "tests/engine/scene/test_types.h"

namespace {

using namespace scene_test;
using engine::GameObject;
using engine::Ref;
using ::testing::Contains;
using ::testing::ElementsAre;

/// Asks for a scene load from its update, as game code does; logs its late updates.
class SceneSwitch : public engine::Behaviour {
    FIREBELL_TYPE(SceneSwitch)
  public:
    // Build indices start at 0, so -1 matches no entry: a switch whose scene text sets no index
    // has its request refused.
    int index = -1;
    void update() override {
        // The flag takes the answer of loadScene, so an accepted request is made once and a
        // refused one is repeated at the next update.
        if (!asked) asked = runtime().service<engine::SceneManager>()->loadScene(index);
    }
    void lateUpdate() override { log("late"); }
    bool asked = false;
};
void SceneSwitch::describe(engine::Describe<SceneSwitch>& d) {
    d.field("index", &SceneSwitch::index);
}
FIREBELL_COMPONENT(SceneSwitch)

class Scenes : public ::testing::Test {
  protected:
    // The component types go into the registry before a test loads a scene that names them.
    // SceneSwitch is added separately because it belongs to these tests alone.
    Scenes() {
        registerTestTypes(stage.registry());
        stage.registry().add<SceneSwitch>();
        scenes = &engine::installSceneManager(stage.runtime(), stage.registry(), contentFolder());
    }
    const engine::Scene& active() const { return scenes->activeScene(); }
    static std::string file(const std::string& relative) {
        return contentFolder() + "/" + relative;
    }

    engine::testing::Stage stage;
    engine::SceneManager* scenes = nullptr;
};

// The scene demo has no build index and is found by name alone. Its entry reports -1, yet find(-1)
// must still return null, or an unset index would load it. Names are matched by case: "Level" is
// found and "level" is not.
TEST_F(Scenes, BuildListByIndexAndName) {
    const engine::BuildList& list = scenes->buildList();
    ASSERT_EQ(list.entries().size(), 4u);
    EXPECT_EQ(list.find(1)->name, "Level");
    EXPECT_EQ(list.find("Level")->file, "scenes/level.json");
    EXPECT_EQ(list.find("demo")->index, -1);
    EXPECT_EQ(list.find("demo")->file, "scenes/demo.json");
    EXPECT_EQ(list.find(7), nullptr);
    EXPECT_EQ(list.find(-1), nullptr);
    EXPECT_EQ(list.find("level"), nullptr);
}

// Each pair is a build list and the whole message it must give, so a change of wording has to be
// made here too. Messages name the scene, or its position as #0 when it has no name. The path
// scenes/../../secret.json goes one folder down and two up, which ends outside the content folder.
TEST(BuildList, BadListsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "scenes": [ { "index": 0, "name": "A", "file": "a.json" }, { "index": 1, "name": "A", "file": "b.json" } ] })",
         R"(build.json: scene "A": the name is used twice)"},
        {R"({ "scenes": [ { "index": 0, "name": "A", "file": "a.json" }, { "index": 0, "name": "B", "file": "b.json" } ] })",
         R"(build.json: scene "B": index 0 is also used by "A")"},
        {R"({ "scenes": [ { "name": "A", "file": "scenes/../../secret.json" } ] })",
         R"(build.json: scene "A": file "scenes/../../secret.json" is outside the content folder)"},
        {R"({ "scenes": [ { "name": "A", "file": "/etc/passwd" } ] })",
         R"(build.json: scene "A": file "/etc/passwd" is outside the content folder)"},
        {R"({ "scenes": [ { "name": "A" } ] })", R"(build.json: scene "A": missing "file")"},
        {R"({ "scenes": [ { "name": "A", "index": -2, "file": "a.json" } ] })",
         R"(build.json: scene "A", key "index": the index must be 0 or more)"},
        {R"({ "scenes": [ { "name": "A", "file": "a.json", "idx": 1 } ] })",
         R"(build.json: scene "A": unknown key "idx")"},
        {R"({ "scenes": [ { "file": "a.json" } ] })", R"(build.json: scene #0: missing "name")"},
        {R"({ "levels": [] })", R"(build.json: expected {"scenes": [...]})"},
    };
    for (const auto& [json, error] : cases) {
        auto list = engine::BuildList::parse(json, "build.json");
        ASSERT_FALSE(list.ok()) << json;
        EXPECT_EQ(list.error(), error);
    }
}

TEST_F(Scenes, LoadByIndexReplacesTheSceneAtTheEndOfTheFrame) {
    // loadFromText switches at once, without a frame, so the object can be looked up straight
    // after it.
    ASSERT_TRUE(
        scenes
            ->loadFromText(
                R"({ "objects": [ { "name": "Switch", "components": [ { "type": "SceneSwitch", "index": 1 } ] } ] })",
                "start.json")
            .ok());
    // This Ref turns empty when its object is destroyed, which is how the test sees that the old
    // scene is gone.
    Ref<GameObject> old = stage.find("Switch");
    stage.frames(1);
    // The old scene finished its frame; the new one has woken and starts next frame.
    EXPECT_THAT(stage.log(), ElementsAre("late"));
    EXPECT_FALSE(old);
    EXPECT_EQ(active().name(), "Level");
    EXPECT_EQ(active().buildIndex(), 1);
    EXPECT_EQ(active().file(), file("scenes/level.json"));
    Mover* gun = stage.find("Gun")->getComponent<Mover>();
    EXPECT_EQ(gun->awakes, 1);
    // Waking belongs to the switch itself, while start waits for the next frame; in between, the
    // counters stand at 1 and 0.
    EXPECT_EQ(gun->starts, 0);
    stage.frames(1);
    EXPECT_EQ(gun->starts, 1);
}

TEST_F(Scenes, LoadByNameAndFromFile) {
    ASSERT_TRUE(scenes->loadScene("demo"));
    stage.frames(1);
    EXPECT_EQ(active().name(), "demo");
    EXPECT_TRUE(stage.find("Station"));

    // A file of the build list is known by its entry; any other file by its own name.
    ASSERT_TRUE(scenes->loadFromFile(file("scenes/menu.json")).ok());
    EXPECT_EQ(active().name(), "Menu");
    EXPECT_EQ(active().buildIndex(), 0);
    ASSERT_TRUE(scenes->loadFromFile(file("templates/../scenes/demo.json")).ok());
    EXPECT_EQ(active().name(), "demo");
}

TEST_F(Scenes, UnknownScenesAreLoggedAndIgnored) {
    ASSERT_TRUE(scenes->loadNow(0).ok());
    EXPECT_FALSE(scenes->loadScene(9));
    // A refused request still returns a handle, already done and failed before a frame has run, so
    // the caller can poll it like any other.
    auto handle = scenes->loadSceneAsync("Credits");
    EXPECT_TRUE(handle->isDone());
    EXPECT_TRUE(handle->failed());
    stage.frames(2);
    EXPECT_EQ(active().name(), "Menu");
    EXPECT_THAT(stage.log(), ElementsAre("Scene 9 is not in the build list",
                                         "Scene \"Credits\" is not in the build list"));
}

TEST_F(Scenes, TheLastRequestOfAFrameWins) {
    ASSERT_TRUE(scenes->loadNow(0).ok());
    // One request waits at a time. Level gives way to scene 0, which gives way to demo; the handle
    // of the dropped load is finished at once with an error, so code waiting on it does not wait
    // for good.
    auto load = scenes->loadSceneAsync("Level");
    scenes->loadScene(0);
    scenes->loadScene("demo");
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->error(), "replaced by a later load");
    stage.frames(3);
    EXPECT_EQ(active().name(), "demo");
}

TEST_F(Scenes, AsyncLoadProgressesOverFramesAndIsDoneOnlyWhenActive) {
    ASSERT_TRUE(scenes->loadNow("Menu").ok());
    // A small step spreads the load: 14 objects at 2 a frame need 7 frames, and the switch takes
    // one more, hence the lower bound of 8 below.
    scenes->setObjectsPerFrame(2);
    auto load = scenes->loadSceneAsync(1);
    std::vector<float> progress;
    int frames = 0;
    // The limit of 100 ends the loop if the load never finishes; the ASSERT after it then reports
    // that.
    while (!load->isDone() && frames < 100) {
        EXPECT_EQ(active().name(), "Menu");
        EXPECT_LT(load->progress(), 1.0f);
        progress.push_back(load->progress());
        stage.frames(1);
        ++frames;
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed()) << load->error();
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(active().name(), "Level");
    // Switched at the start of the frame just run, so its components have already started.
    EXPECT_EQ(stage.find("Gun")->getComponent<Mover>()->starts, 1);

    // 14 objects at 2 a frame: the bar moves on most frames and never goes back.
    EXPECT_GE(frames, 8);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    std::vector<float> distinct = progress;
    // std::unique drops neighbouring repeats only, which is enough for a list in rising order.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(distinct.size(), 7u);
}

TEST_F(Scenes, RefusedLoadsLeaveTheRunningSceneAlone) {
    // Both ways of loading the broken scene must log this same line, so it is expected twice at
    // the end.
    const std::string error = file("scenes/broken.json") +
                              R"(: object "Door", component Mover, field "sped": unknown field)";
    ASSERT_TRUE(scenes->loadNow(0).ok());
    Ref<GameObject> menu = stage.find("Menu");

    // The request is accepted because the build list has the entry; the bad field comes to light
    // when the scene is built.
    ASSERT_TRUE(scenes->loadScene("Broken"));
    stage.frames(1);
    EXPECT_TRUE(menu);
    EXPECT_EQ(active().name(), "Menu");

    auto load = scenes->loadSceneAsync(2);
    stage.frames(3);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(load->error(), error);
    EXPECT_TRUE(menu);
    // A count of 1 shows that the failed loads did not wake the menu a second time.
    EXPECT_EQ(menu->getComponent<Mover>()->awakes, 1);

    EXPECT_FALSE(scenes->loadFromText(R"({ "objects": [ { "name": 3 } ] })", "bad.json").ok());
    EXPECT_TRUE(menu);
    EXPECT_THAT(
        stage.log(),
        ElementsAre(error, error,
                    R"(bad.json: object "#0", key "name": expected a name without '/', got 3)"));
}

TEST_F(Scenes, KeptObjectsSurviveAndReloadsAreFresh) {
    ASSERT_TRUE(scenes->loadNow(0).ok());
    GameObject& music = stage.create("Music");
    stage.runtime().keepAcrossLoads(music);
    Ref<GameObject> kept = &music;
    Ref<GameObject> first = stage.find("Menu");

    scenes->loadScene(0);
    stage.frames(1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(stage.find("Music"), kept.get());
    EXPECT_FALSE(first);
    GameObject* again = stage.find("Menu");
    ASSERT_TRUE(again);
    // The reload builds a new object: its count starts over at 1, where a reused one would show 2.
    EXPECT_EQ(again->getComponent<Mover>()->awakes, 1);

    auto load = scenes->loadSceneAsync("Level");
    stage.frames(10);
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(kept);
    EXPECT_EQ(active().name(), "Level");
}

}  // namespace
