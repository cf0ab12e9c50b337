/*
 * Drives small worlds frame by frame through a Stage and compares the hooks that ran with the
 * exact order expected. Recorder components write "label.hook" lines into a Journal; a test
 * changes something, runs frames, then takes the lines and so starts the next stretch with an
 * empty journal. The tests cover the order within a frame, switching on and off through the
 * hierarchy, deferred destruction, the change of scene and the scaling of time. The last part
 * switches components while the update walk is under way. Physics steps are 0.02 s long, so the
 * frame time a test sets decides whether fixedUpdate shows up in its lists.
 */
#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"
#include "recorder.h"

namespace {

using engine::testing::Stage;
using firebell_test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The recorders keep a pointer to lines, so a Journal must stay where it is and outlive the
// objects it was given to.
struct Journal {
    std::vector<std::string> lines;
    Recorder& add(engine::GameObject& o, std::string label) {
        auto& r = o.addComponent<Recorder>();
        // Set only after addComponent has returned, so hooks run by the attaching itself can't
        // reach the journal. On an inactive object they are still to come.
        r.journal = &lines;
        r.label = std::move(label);
        return r;
    }
    // Swaps in an empty vector and hands the old content out. The vector itself stays in place, so
    // the recorders' pointers remain good, and an expectation covers just the hooks since the last
    // take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// The recorder is attached after creation, so its own awake is lost; attach to an inactive object
// to see the full sequence.
TEST(Lifecycle, FirstFrameRunsHooksInFrameOrder) {
    Journal j;  // outlives the stage: teardown hooks still write to it
    Stage stage;
    auto& o = stage.create("A");
    o.setActive(false);
    j.add(o, "A");
    EXPECT_THAT(j.take(), IsEmpty()) << "nothing runs on an inactive object";
    o.setActive(true);
    EXPECT_THAT(j.take(), ElementsAre("A.awake", "A.onEnable"));

    stage.setFrameTime(0.02);  // exactly one physics step per frame
    stage.frames(1);
    EXPECT_THAT(j.take(),
                ElementsAre("A.start", "A.fixedUpdate", "A.update", "A.lateUpdate", "A.onGUI"));
    // The second frame has the same hooks without start, which runs once, before the first update.
    stage.frames(1);
    EXPECT_THAT(j.take(), ElementsAre("A.fixedUpdate", "A.update", "A.lateUpdate", "A.onGUI"));
}

// Creates a recorded child from inside its own update, the one moment at which a component appears
// while the frame is already walking the others.
class Spawner : public engine::Behaviour {
    FIREBELL_TYPE(Spawner)
  public:
    Journal* journal = nullptr;
    bool spawned = false;
    void update() override {
        // Without this every frame would add another child, and the second frame's list would hold
        // a second "New.awake".
        if (spawned) return;
        spawned = true;
        // Built inactive so the journal is wired before its awake.
        auto& child = gameObject().createChild("New");
        child.setActive(false);
        journal->add(child, "New");
        child.setActive(true);
    }
};
void Spawner::describe(engine::Describe<Spawner>&) {}
FIREBELL_COMPONENT(Spawner)

TEST(Lifecycle, ComponentCreatedDuringAFrameStartsInTheNextFrame) {
    Journal j;  // outlives the stage: teardown hooks still write to it
    Stage stage;
    auto& o = stage.create("A");
    o.addComponent<Spawner>().journal = &j;
    stage.setFrameTime(0.01);  // no physics step in the first frame
    stage.frames(1);
    // Waking happens at once, inside setActive(true), while start and the frame hooks have to wait
    // for the next frame.
    EXPECT_THAT(j.take(), ElementsAre("New.awake", "New.onEnable"));
    // The two frames of 0.01 s add up to one physics step of 0.02 s, which is why fixedUpdate is
    // in this list.
    stage.frames(1);
    EXPECT_THAT(j.take(), ElementsAre("New.start", "New.fixedUpdate", "New.update",
                                      "New.lateUpdate", "New.onGUI"));
}

TEST(Lifecycle, ActivationRunsThroughTheHierarchy) {
    Journal j;  // outlives the stage: teardown hooks still write to it
    Stage stage;
    auto& parent = stage.create("P");
    auto& child = parent.createChild("C");
    auto& grandchild = child.createChild("G");
    // The top is switched off before the recorders are attached, so none of the three wakes before
    // its journal is set.
    parent.setActive(false);
    j.add(parent, "P");
    j.add(child, "C");
    auto& g = j.add(grandchild, "G");
    // Off by its own switch as well as through its parents, so switching P on doesn't reach it.
    grandchild.setActive(false);

    parent.setActive(true);
    EXPECT_THAT(j.take(), ElementsAre("P.awake", "P.onEnable", "C.awake", "C.onEnable"))
        << "an inactive child stays asleep";
    parent.setActive(false);
    EXPECT_THAT(j.take(), ElementsAre("P.onDisable", "C.onDisable"));
    grandchild.setActive(true);
    EXPECT_THAT(j.take(), IsEmpty()) << "active itself, but its parent is off";
    parent.setActive(true);
    // The grandchild is active in the whole chain for the first time, so it alone gets awake here;
    // P and C have had theirs and get just onEnable.
    EXPECT_THAT(j.take(), ElementsAre("P.onEnable", "C.onEnable", "G.awake", "G.onEnable"))
        << "awake runs once, on first activation";

    g.setEnabled(false);
    EXPECT_THAT(j.take(), ElementsAre("G.onDisable"));
    // Off and on again in one go, so the list holds both passes, parents before children in each,
    // and G in neither.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_THAT(j.take(), ElementsAre("P.onDisable", "C.onDisable", "P.onEnable", "C.onEnable"))
        << "a disabled component gets no enable through its object";
}

TEST(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    Journal j;  // outlives the stage: teardown hooks still write to it
    Stage stage;
    stage.setFrameTime(0.01);  // one physics step every other frame
    auto& o = stage.create("A");
    auto& r = j.add(o, "A");
    r.setEnabled(false);
    // The step falls into the second of these frames, at 0.02 s, so the single frame after
    // enabling has none and its list lacks fixedUpdate.
    stage.frames(2);
    EXPECT_EQ(r.updates, 0);
    // Throws away what switching off has written, so the next list begins with the enabling.
    j.take();
    r.setEnabled(true);
    stage.frames(1);
    EXPECT_THAT(j.take(),
                ElementsAre("A.onEnable", "A.start", "A.update", "A.lateUpdate", "A.onGUI"));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the stage: teardown hooks still write to it
    Stage stage;
    auto& o = stage.create("Doomed");
    auto& r = j.add(o, "D");
    // The Refs don't keep their targets alive; they turn false once the object or component is
    // really gone, which a plain reference couldn't tell.
    engine::Ref<engine::GameObject> handle(o);
    engine::Ref<Recorder> component(r);
    stage.frames(1);
    j.take();

    o.destroy();
    EXPECT_TRUE(handle) << "still there until the frame ends";
    EXPECT_EQ(stage.find("Doomed"), nullptr) << "but look-ups skip it at once";
    // The destroy was asked for between frames, so this whole frame passes with the object marked,
    // and it is torn down at its end.
    stage.frames(1);
    EXPECT_THAT(j.take(), ElementsAre("D.onDisable", "D.onDestroy")) << "no update after destroy";
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
    Journal j;  // outlives the stage: teardown hooks still write to it
    Stage stage;
    auto& o = stage.create("A");
    auto& r = j.add(o, "A");
    engine::Ref<Recorder> handle(r);
    stage.frames(1);
    // As with objects, the look-up skips the component at once, while the Ref turns false only
    // after a frame.
    stage.runtime().destroy(r);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    stage.frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(stage.find("A"), &o);
}

TEST(Lifecycle, DelayedDestroyWaitsScaledTime) {
    Stage stage;
    auto& o = stage.create("Shot");
    engine::Ref<engine::GameObject> handle(o);
    stage.runtime().destroy(o, 0.5f);
    // 0.45 s is short of the 0.5 s delay and 0.55 s is past it. The 0.05 s on either side is about
    // three frames at 60 a second, so the exact frame doesn't matter.
    stage.advance(0.45);
    EXPECT_TRUE(handle);
    stage.advance(0.1);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, SceneReplacementTearsDownTheOldWorld) {
    Journal j;  // outlives the stage: teardown hooks still write to it
    Stage stage;
    auto& o = stage.create("Old");
    j.add(o, "Old");
    auto& kept = stage.create("Kept");
    j.add(kept, "Kept");
    stage.runtime().keepAcrossLoads(kept);
    stage.frames(1);
    j.take();

    // Built completely before it is handed over: the new objects stay asleep until setScene, which
    // is why attaching to an active root loses no awake here.
    auto next = std::make_unique<engine::Scene>("Next", 1);
    auto& n = next->createRoot("New");
    j.add(n, "New");
    stage.runtime().setScene(std::move(next));
    // The old scene is torn down entirely before the new one wakes. The kept object appears in
    // neither part: it isn't disabled or woken again.
    EXPECT_THAT(j.take(),
                ElementsAre("Old.onDisable", "Old.onDestroy", "New.awake", "New.onEnable"));
    EXPECT_NE(stage.find("Kept"), nullptr);
    EXPECT_EQ(stage.find("Old"), nullptr);
}

TEST(Time, FrameTimeIsScaledAndCapped) {
    Stage stage;
    auto& rt = stage.runtime();
    rt.setTimeScale(0.5f);
    rt.frame(0.1);
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime, 0.1f);
    rt.setTimeScale(1);
    rt.frame(2.0);
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 0.333f) << "a stall advances at most 0.333 s";
    // Game time adds up the scaled and capped steps: 0.05 + 0.333 = 0.383.
    EXPECT_NEAR(rt.time().time, 0.383, 1e-6);
    // Real time is neither scaled nor capped: 0.1 + 2.0 = 2.1.
    EXPECT_NEAR(rt.time().realtimeSinceStartup, 2.1, 1e-9);
}

TEST(Time, PhysicsStepsFollowScaledTimeAndStopAtScaleZero) {
    Stage stage;
    auto& o = stage.create("A");
    auto& r = o.addComponent<Recorder>();
    stage.advance(1.0);
    // 1 s holds 50 steps of 0.02 s; the tolerance of one allows for rounding when the frame times
    // are added up.
    EXPECT_NEAR(r.fixedUpdates, 50, 1);
    stage.runtime().setTimeScale(0);
    const int before = r.fixedUpdates;
    const int updatesBefore = r.updates;
    stage.advance(1.0);
    EXPECT_EQ(r.fixedUpdates, before);
    EXPECT_EQ(r.updates, updatesBefore + 60) << "frames keep coming while time stands still";
    stage.runtime().setTimeScale(1);
    stage.runtime().frame(1.0);
    // The frame of 1 s is capped to 0.333 s, and 0.333 / 0.02 = 16.65, of which the whole steps
    // run.
    EXPECT_EQ(r.fixedUpdates, before + 16) << "0.333 s of game time is 16 steps";
}

}  // namespace

namespace {

// Takes its object out of the scene's roots during awake, while the scene is still going through
// them.
class KeepSelf : public engine::Behaviour {
    FIREBELL_TYPE(KeepSelf)
  public:
    void awake() override { runtime().keepAcrossLoads(gameObject()); }
};
void KeepSelf::describe(engine::Describe<KeepSelf>&) {}
FIREBELL_COMPONENT(KeepSelf)

TEST(Lifecycle, AnObjectKeepingItselfInAwakeDoesNotSkipTheNextRoot) {
    Journal j;
    Stage stage;
    auto scene = std::make_unique<engine::Scene>("S", 0);
    // Has to come before "Next": when the first root leaves, the second moves into its place, and
    // a walk that simply counted on would pass it by.
    scene->createRoot("Music").addComponent<KeepSelf>();
    j.add(scene->createRoot("Next"), "Next");
    stage.runtime().setScene(std::move(scene));
    EXPECT_THAT(j.take(), ElementsAre("Next.awake", "Next.onEnable"));
    EXPECT_NE(stage.runtime().keptScene().findPath("Music"), nullptr);
}

// Runs a test's switch from inside the update walk.
class Switcher : public engine::Behaviour {
    FIREBELL_TYPE(Switcher)
  public:
    std::function<void()> action;
    void update() override {
        // The action is taken out before it is called, so it runs in one frame only.
        if (auto a = std::exchange(action, {})) a();
    }
};
void Switcher::describe(engine::Describe<Switcher>&) {}
FIREBELL_COMPONENT(Switcher)

struct WalkCase {
    const char* name;
    std::vector<std::string> offBefore;  // recorders disabled before the frame
    std::function<void(Stage&)> during;  // done by the switcher, which updates right after A
    std::vector<std::string> thisFrame;
    std::vector<std::string> nextFrame;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class UpdateWalk : public ::testing::TestWithParam<WalkCase> {};

// Switching components on and off during the update walk: one behind the walk waits for the
// next frame, one ahead of it is called in its place, and the order never changes.
TEST_P(UpdateWalk, SwitchesKeepTheOrder) {
    const WalkCase& c = GetParam();
    Journal j;
    Stage stage;
    // Finds a recorder by its label, for switching some off before the frame. The objects belong
    // to the stage.
    std::map<std::string, Recorder*> recorders;
    auto addRecorder = [&](const std::string& label) {
        recorders[label] = &j.add(stage.create(label), label);
    };
    addRecorder("A");
    // Created between A and B, so when the action runs, A has had its update and B, C and D have
    // not. That makes A the one behind the walk and the others those ahead of it.
    auto& switcher = stage.create("S").addComponent<Switcher>();
    for (const char* label : {"B", "C", "D"})
        addRecorder(label);
    stage.setFrameTime(0.01);
    // Gets the starts over with, so the frames compared below hold plain updates.
    stage.frames(1);
    for (const auto& label : c.offBefore)
        recorders[label]->setEnabled(false);
    switcher.action = [&] { c.during(stage); };
    auto updates = [&] {
        std::vector<std::string> out;
        // Keeps the update lines and cuts them to the label, so "A.update" becomes "A" and the
        // other hooks don't disturb the comparison.
        for (const auto& line : j.take())
            if (line.ends_with(".update")) out.push_back(line.substr(0, line.find('.')));
        return out;
    };
    j.take();
    stage.frames(1);
    EXPECT_EQ(updates(), c.thisFrame);
    stage.frames(1);
    EXPECT_EQ(updates(), c.nextFrame);
}

// The name must belong to an object that can be found and has a Recorder, as both look-ups are
// used unchecked.
engine::Behaviour& recorderOf(Stage& stage, const char* name) {
    return *stage.find(name)->getComponent<Recorder>();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateWalk,
    ::testing::Values(WalkCase{"DisableAhead",
                               {},
                               [](Stage& s) { recorderOf(s, "C").setEnabled(false); },
                               {"A", "B", "D"},
                               {"A", "B", "D"}},
                      WalkCase{"EnableAhead",
                               {"C"},
                               [](Stage& s) { recorderOf(s, "C").setEnabled(true); },
                               {"A", "B", "C", "D"},
                               {"A", "B", "C", "D"}},
                      WalkCase{"EnableBehind",
                               {"A"},
                               [](Stage& s) { recorderOf(s, "A").setEnabled(true); },
                               {"B", "C", "D"},
                               {"A", "B", "C", "D"}},
                      WalkCase{"OffAndOnAgainAhead",
                               {},
                               [](Stage& s) {
                                   // C goes off through its object and not its component, and B is
                                   // back on before the walk reaches it, so B keeps its turn.
                                   s.find("C")->setActive(false);
                                   recorderOf(s, "B").setEnabled(false);
                                   recorderOf(s, "B").setEnabled(true);
                               },
                               {"A", "B", "D"},
                               {"A", "B", "D"}},
                      WalkCase{"DestroyAhead",
                               {},
                               [](Stage& s) { s.find("B")->destroy(); },
                               {"A", "C", "D"},
                               {"A", "C", "D"}},
                      WalkCase{"ManyAtOnce",
                               {"B", "D"},
                               [](Stage& s) {
                                   // Switches in the reverse of the update order, to show that the
                                   // order of switching has no effect on the walk. A is behind the
                                   // walk: it has already updated in this frame, and drops out in
                                   // the next.
                                   recorderOf(s, "D").setEnabled(true);
                                   recorderOf(s, "C").setEnabled(false);
                                   recorderOf(s, "B").setEnabled(true);
                                   recorderOf(s, "A").setEnabled(false);
                               },
                               {"A", "B", "D"},
                               {"B", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
