// Animator controllers from scene JSON, played in game time: what state a door or a character is
// in after a while, which events reached its components and where root motion moved it.
#include <functional>
#include <ostream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/media/animator.h"
#include "tests/engine/media/helpers.h"

namespace firebell_test {
namespace {

using engine::Animator;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Length of one stage frame in seconds. Expected values that depend on when a transition is taken
// are written in frames.
constexpr double kFrame = 1.0 / 60;

// A stage with one object "Door" (turned 90 degrees, so its own z axis is the world's x axis)
// that carries an animator playing the controller `entry` and a Probe receiving its events.
struct AnimatorStage : MediaStage {
    // `entry` is pasted in after the "type" key, so it must be bare keys without surrounding
    // braces. The "machine" asset is loaded even when `withController` is false, which lets a test
    // attach it later.
    explicit AnimatorStage(const std::string& entry, bool withController = true) {
        // Has to come before the load, which creates the Probe component by its type name.
        registry().add<Probe>();
        const std::string animator = withController
                                         ? R"({"type": "Animator", "controller": "machine"})"
                                         : R"({"type": "Animator"})";
        load(R"({"assets": {"machine": {"type": "animatorController", )" + entry +
             R"(}}, "objects": [{"name": "Door", "rotation": [0, 90, 0], "components": [)" +
             animator + R"(, {"type": "Probe"}]}]})");
    }
    engine::GameObject& door() { return *find("Door"); }
    Animator& animator() { return *door().getComponent<Animator>(); }
    Probe& probe() { return *door().getComponent<Probe>(); }
};

// One row of the table: a controller, what is done to it, how long it then runs and what must be
// true at the end.
struct Play {
    const char* label;
    /// The keys of the controller's entry.
    const char* controller;
    /// Done before the run; may be empty.
    std::function<void(Animator&)> act;
    // Counted from the end of `act`, which may advance the stage itself.
    double seconds;
    const char* state;
    // Progress in clip lengths. A looping clip keeps counting past 1: 1.1 s of a 0.5 s loop gives
    // 2.2. A clip that does not loop stays at 1 after its end.
    double normalizedTime;
    // What the Probe records after `act`, in firing order. Event times are in seconds of the clip:
    // in a 0.5 s loop with events at 0 and 0.25, a run of 1.1 s fires at 0, 0.25, 0.5, 0.75 and
    // 1.0, which makes five calls.
    std::vector<std::string> events;
    // World position at the end. The door is turned 90 degrees, so motion along its own z shows up
    // in x: 2 per loop over 1.5 loops gives x = 3.
    Vector3 position;
};

// Failures and test lists show the case's label, not its bytes.
void PrintTo(const Play& p, std::ostream* os) {
    *os << p.label;
}

// A transition whose condition already holds is taken in the first frame, and the destination's
// clock starts with the next one. Half a second is 30 frames, so the triggered "Opening" has
// played 29 of them; the "Dead" clip of length 2 has played 59 of 60, hence the division by 2. In
// the blending row the walk moves 2 per second for one frame, then fades to nothing over 0.5 s,
// which averages 1 per second and adds 0.5.
const Play kPlays[] = {
    {"ExitTimeLeavesAtTheClipsEnd",
     R"("entry": "Opening", "states": {
         "Opening": {"length": 1, "transitions": [{"to": "Open", "exitTime": 1}]},
         "Open": {"length": 2, "loop": true}})",
     {},
     1.5,
     "Open",
     0.25,
     {},
     {}},
    {"ExitTimeNotYetReached",
     R"("entry": "Opening", "states": {
         "Opening": {"length": 1, "transitions": [{"to": "Open", "exitTime": 1}]},
         "Open": {"length": 2, "loop": true}})",
     {},
     0.9,
     "Opening",
     0.9,
     {},
     {}},
    {"ExitTimeBelowOneRecursInEveryLoop",
     R"("parameters": {"bored": "bool"}, "entry": "Idle", "states": {
         "Idle": {"length": 1, "loop": true,
                  "transitions": [{"to": "Fidget", "exitTime": 0.5,
                                   "conditions": [{"parameter": "bored", "is": true}]}]},
         "Fidget": {"length": 1}})",
     // Set in the second loop's first half: taken at its middle, 1.5 s in.
     [](Animator& a) {
         // The first loop passes its middle with "bored" still false, so nothing is taken there.
         // From 1.2 s, another 0.3 s reaches the middle of the second loop, and the remaining 0.5
         // s of the run puts "Fidget" at 0.5.
         a.runtime().advance(1.2);
         a.setBool("bored", true);
     },
     0.8,
     "Fidget",
     0.5,
     {},
     {}},
    {"TriggerStartsTheTransition",
     R"("parameters": {"open": "trigger"}, "entry": "Closed", "states": {
         "Closed": {"length": 1, "loop": true,
                    "transitions": [{"to": "Opening", "conditions": [{"parameter": "open"}]}]},
         "Opening": {"length": 1}})",
     [](Animator& a) { a.setTrigger("open"); },
     0.5,
     "Opening",
     29 * kFrame,
     {},
     {}},
    {"EventAtItsClipTime",
     R"("entry": "Opening", "states": {"Opening": {"length": 2, "events": [
         {"time": 1.5, "operation": "ping"},
         {"time": 0.5, "operation": "takeString", "argument": "OpenDoors"}]}})",
     {},
     1,
     "Opening",
     0.5,
     {"string:OpenDoors"},
     {}},
    {"LoopingEventsFireOncePerLoop",
     R"("entry": "Walk", "states": {"Walk": {"length": 0.5, "loop": true, "events": [
         {"time": 0, "operation": "ping"}, {"time": 0.25, "operation": "takeInt", "argument": 1}]}})",
     {},
     1.1,
     "Walk",
     2.2,
     {"ping", "int:1", "ping", "int:1", "ping"},
     {}},
    {"ClipThatDoesNotLoopStopsAtItsEnd",
     R"("entry": "Fall", "states": {"Fall": {"length": 0.5, "events": [
         {"time": 0.5, "operation": "ping"}]}})",
     {},
     2,
     "Fall",
     1,
     {"ping"},
     {}},
    {"RootMotionAlongTheObjectsOwnAxes",
     R"("entry": "Walk", "states": {"Walk": {"length": 1, "loop": true, "motion": [0, 0, 2]}})",
     {},
     1.5,
     "Walk",
     1.5,
     {},
     {3, 0, 0}},
    {"RootMotionEndsWithTheClipAndFollowsItsSpeed",
     R"("entry": "Lunge", "states": {"Lunge": {"length": 1, "speed": 2, "motion": [0, 1, 0]}})",
     {},
     1,
     "Lunge",
     1,
     {},
     {0, 1, 0}},
    {"AnimatorSpeedScalesEveryState",
     R"("entry": "Opening", "states": {"Opening": {"length": 1}})",
     [](Animator& a) { a.speed = 0.5f; },
     1,
     "Opening",
     0.5,
     {},
     {}},
    {"AnyStateTransitionIsTakenOnceNotEveryFrame",
     R"("parameters": {"dead": "bool"}, "entry": "Walk",
        "states": {"Walk": {"length": 1, "loop": true}, "Dead": {"length": 2}},
        "anyState": [{"to": "Dead", "conditions": [{"parameter": "dead", "is": true}]}])",
     [](Animator& a) { a.setBool("dead", true); },
     1,
     "Dead",
     59 * kFrame / 2,
     {},
     {}},
    // One frame of walking, then the walk's motion fades out linearly over the half second.
    {"TransitionTimeBlendsRootMotion",
     R"("parameters": {"stop": "trigger"}, "entry": "Walk", "states": {
         "Walk": {"length": 1, "loop": true, "motion": [0, 0, 2], "transitions": [
             {"to": "Stand", "conditions": [{"parameter": "stop"}], "duration": 0.5}]},
         "Stand": {"length": 1}})",
     [](Animator& a) { a.setTrigger("stop"); },
     1,
     "Stand",
     59 * kFrame,
     {},
     {2 * kFrame + 0.5, 0, 0}},
    {"StandsStillAtTimeScaleZero",
     R"("entry": "Walk", "states": {"Walk": {"length": 1, "loop": true, "motion": [0, 0, 1],
         "events": [{"time": 0, "operation": "ping"}]}})",
     [](Animator& a) { a.runtime().setTimeScale(0); },
     1,
     "Walk",
     0,
     {},
     {}},
};

class Plays : public ::testing::TestWithParam<Play> {};

TEST_P(Plays, StateEventsAndPosition) {
    const Play& p = GetParam();
    AnimatorStage stage(p.controller);
    // Calling an empty std::function throws, so rows without an action are skipped here.
    if (p.act) p.act(stage.animator());
    // Drops whatever fired while `act` ran, so the row lists only the events of the timed run.
    stage.probe().calls.clear();
    stage.advance(p.seconds);

    EXPECT_EQ(stage.animator().currentState(), p.state);
    // The tolerance absorbs rounding over many frames but is far below a single frame, about
    // 0.0167 for a clip of length 1, so a transition taken one frame early or late fails.
    EXPECT_NEAR(stage.animator().normalizedTime(), p.normalizedTime, 1e-4);
    EXPECT_THAT(stage.probe().calls, ElementsAreArray(p.events));
    const Vector3 at = stage.door().transform().position();
    EXPECT_NEAR(at.x, p.position.x, 1e-4);
    EXPECT_NEAR(at.y, p.position.y, 1e-4);
    EXPECT_NEAR(at.z, p.position.z, 1e-4);
    // A row that plays correctly must also play without complaints, such as an event that found no
    // receiver.
    EXPECT_THAT(stage.log(), IsEmpty());
}

// Labels become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Plays, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.label); });

// One row of the condition table: the tests on a transition, the parameter values set beforehand
// and whether the transition should then be taken.
struct Condition {
    const char* label;
    /// The conditions of the one transition from Idle to Next.
    const char* conditions;
    // Left empty to test the parameters' starting values.
    std::function<void(Animator&)> act;
    bool taken;
};

void PrintTo(const Condition& c, std::ostream* os) {
    *os << c.label;
}

// Unset parameters start at false for "walk", 0 for "Speed" and unset for "hit", while "lane"
// declares a default of 1. This is why rows without an action can still pass their condition.
// Comparisons are strict: 0.5 is not greater than 0.5, and a lane of 1 is not less than 1. Several
// conditions in one row are joined by "and".
const Condition kConditions[] = {
    {"BoolIsTrue", R"({"parameter": "walk", "is": true})",
     [](Animator& a) { a.setBool("walk", true); }, true},
    {"BoolIsTrueWhileFalse", R"({"parameter": "walk", "is": true})", {}, false},
    {"BoolIsFalse", R"({"parameter": "walk", "is": false})", {}, true},
    {"FloatGreater", R"({"parameter": "Speed", "greater": 0.5})",
     [](Animator& a) { a.setFloat("Speed", 0.6f); }, true},
    {"FloatGreaterAtTheThreshold", R"({"parameter": "Speed", "greater": 0.5})",
     [](Animator& a) { a.setFloat("Speed", 0.5f); }, false},
    {"FloatLess", R"({"parameter": "Speed", "less": 0.5})", {}, true},
    {"IntEquals", R"({"parameter": "lane", "equals": 2})",
     [](Animator& a) { a.setInteger("lane", 2); }, true},
    {"IntEqualsItsDefault", R"({"parameter": "lane", "equals": 1})", {}, true},
    {"IntNotEqual", R"({"parameter": "lane", "notEqual": 1})", {}, false},
    {"IntGreater", R"({"parameter": "lane", "greater": 1})",
     [](Animator& a) { a.setInteger("lane", 2); }, true},
    {"IntLess", R"({"parameter": "lane", "less": 1})", [](Animator& a) { a.setInteger("lane", 1); },
     false},
    {"TriggerSet", R"({"parameter": "hit"})", [](Animator& a) { a.setTrigger("hit"); }, true},
    {"TriggerUnset", R"({"parameter": "hit"})", {}, false},
    {"EveryConditionMustHold", R"({"parameter": "hit"}, {"parameter": "walk", "is": true})",
     [](Animator& a) { a.setTrigger("hit"); }, false},
};

class Conditions : public ::testing::TestWithParam<Condition> {};

TEST_P(Conditions, DecideWhetherTheTransitionIsTaken) {
    const Condition& c = GetParam();
    // "Idle" loops and its only transition has no exit time, so the conditions alone decide
    // whether it is left. "Next" has no way out, so once entered it is still current at the check.
    AnimatorStage stage(
        std::string(R"("parameters": {"walk": "bool", "Speed": "float", "hit": "trigger",
                       "lane": {"type": "int", "default": 1}},
           "entry": "Idle", "states": {"Next": {"length": 1},
           "Idle": {"length": 1, "loop": true,
                    "transitions": [{"to": "Next", "conditions": [)") +
        c.conditions + "]}]}}");
    if (c.act) c.act(stage.animator());
    stage.frames(2);
    EXPECT_EQ(stage.animator().isInState("Next"), c.taken);
    EXPECT_THAT(stage.log(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, Conditions, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.label); });

// A door that opens only when triggered and unlocked, with a blend of 0.25 s into "Opening". The
// "OpenDoors" event sits at the very end of that clip, the same moment its exit to "Open" is due,
// so tests using it also cover an event that coincides with leaving its state.
constexpr const char* kDoor = R"("parameters": {"open": "trigger", "locked": "bool"},
    "entry": "Closed", "states": {
      "Closed": {"length": 1, "loop": true, "transitions": [{"to": "Opening", "duration": 0.25,
          "conditions": [{"parameter": "open"}, {"parameter": "locked", "is": false}]}]},
      "Opening": {"length": 1, "events": [{"time": 1, "operation": "takeString", "argument": "OpenDoors"}],
          "transitions": [{"to": "Open", "exitTime": 1}]},
      "Open": {"length": 1, "loop": true}})";

TEST(AnimatorMachine, TakingATransitionConsumesItsTriggerAndOtherwiseItWaits) {
    AnimatorStage stage(kDoor);
    Animator& door = stage.animator();
    door.setBool("locked", true);
    door.setTrigger("open");
    // The trigger holds but the lock condition fails in each of these frames. A trigger is used up
    // by a transition that is taken, not by one that was merely tested.
    stage.advance(1);
    EXPECT_TRUE(door.isInState("Closed"));
    EXPECT_TRUE(door.isTriggerSet("open"));  // kept for when the door is unlocked

    door.setBool("locked", false);
    stage.frames(1);
    EXPECT_TRUE(door.isInState("Opening"));
    EXPECT_FALSE(door.isTriggerSet("open"));
    // The count records how often the trigger was set, so using it up does not lower it.
    EXPECT_EQ(door.triggerCount("open"), 1);
}

// Game code that asks right after the trigger sees the state the player is about to see.
TEST(AnimatorMachine, DuringATransitionTheDestinationIsAlreadyCurrent) {
    AnimatorStage stage(kDoor);
    Animator& door = stage.animator();
    door.setTrigger("open");
    // One frame takes the transition but is far shorter than the 0.25 s blend, so the checks below
    // see it in progress.
    stage.frames(1);
    EXPECT_EQ(door.currentState(), "Opening");
    EXPECT_TRUE(door.isInTransition());
    EXPECT_EQ(door.transitionSource(), "Closed");
    // A second trigger during the blend waits for it to end.
    door.setTrigger("open");
    stage.advance(0.25);
    EXPECT_FALSE(door.isInTransition());
    EXPECT_EQ(door.transitionSource(), "");
    // Still set after the blend because "Opening" has no transition that tests it; its only way
    // out is the exit time.
    EXPECT_TRUE(door.isTriggerSet("open"));

    // "Opening" lasts 1 s and has already played about 0.25 s, so this runs past its end and into
    // "Open".
    stage.advance(1);
    EXPECT_EQ(door.currentState(), "Open");
    EXPECT_THAT(stage.probe().calls, ElementsAre("string:OpenDoors"));
    // The animator's own journal holds just the operation name, while the Probe's record above
    // includes the argument.
    EXPECT_THAT(door.events().entries(), ElementsAre("takeString"));
}

// Parameters can be set with no controller present. They are kept with the type of the setter that
// was used and matched to the declared types once a controller is attached.
TEST(AnimatorMachine, ParametersSetBeforeTheControllerArriveKeepTheirValues) {
    AnimatorStage stage(kDoor, /*withController=*/false);
    Animator& door = stage.animator();
    EXPECT_EQ(door.currentState(), "");
    door.setTrigger("open");
    // The 0 is taken as false, so the door counts as unlocked and can open below. The type
    // mismatch costs one log line, not the value.
    door.setInteger("locked", 0);  // the controller reads a bool by that name
    stage.advance(0.5);            // no controller: nothing plays, the journal records

    // findAsset's result is not typed as a controller, so it has to be cast; the cast yields null
    // if the asset is of some other kind.
    door.setController(std::dynamic_pointer_cast<engine::AnimatorController>(
        stage.runtime().scene().findAsset("machine")));
    // Attaching the controller enters the entry state at once, without waiting for a frame. The
    // stored trigger is acted on only in the frame that follows.
    EXPECT_EQ(door.currentState(), "Closed");
    stage.frames(1);
    EXPECT_EQ(door.currentState(), "Opening");
    // The two setter calls made before the controller came are both in the journal.
    EXPECT_EQ(door.calls().size(), 2u);
    EXPECT_THAT(
        stage.log(),
        ElementsAre("Animator on Door: parameter locked was set as int, machine reads it as bool"));
}

TEST(AnimatorMachine, DisabledAnimatorHoldsItsStateAndEventsWithoutReceiverAreLoggedOnce) {
    AnimatorStage stage(R"("entry": "Walk", "states": {"Walk": {"length": 0.5, "loop": true,
        "events": [{"time": 0.25, "operation": "footstep"}]}})");
    Animator& walk = stage.animator();
    stage.advance(0.1);
    walk.setEnabled(false);
    stage.advance(1);
    // The 0.1 s played before disabling is 0.2 of the 0.5 s clip. The disabled second adds
    // nothing, and the state is not reset.
    EXPECT_NEAR(walk.normalizedTime(), 0.2, 1e-4);
    walk.setEnabled(true);
    stage.advance(1);
    // The clip resumes at 0.1 s and runs to 1.1 s, so the event at 0.25 fires at 0.25 and 0.75.
    // Both are journalled, but the missing receiver is logged only the first time.
    EXPECT_EQ(walk.events().size(), 2u);
    EXPECT_THAT(stage.log(), ElementsAre("Animation event footstep of Door: no receiver"));
}

TEST(AnimatorMachine, PlayJumpsToAState) {
    AnimatorStage stage(kDoor);
    Animator& door = stage.animator();
    // The jump ignores the transitions and their conditions, and is visible without advancing a
    // frame.
    EXPECT_TRUE(door.play("Open"));
    EXPECT_TRUE(door.isInState("Open"));
    // An unknown name is refused with false and a log line.
    EXPECT_FALSE(door.play("Ajar"));
    EXPECT_THAT(stage.log(), ElementsAre("Animator on Door: no state Ajar"));
}

// Runs the asset loader directly on small entries, without building a scene. Each faulty entry
// must produce exactly the listed text, which leads from the state or parameter down to the
// offending key.
TEST(AnimatorController, EntriesAreCheckedWithOneClearMessage) {
    MediaStage stage;
    struct Case {
        const char* entry;
        const char* result;
    };
    // Positions in the messages count from 1, so "transition 1" is the first in its list. An
    // event's upper limit is its clip's length: time 2 is refused here for a length of 1, while
    // the table above plays an event at 1.5 in a clip of length 2.
    const Case cases[] = {
        {kDoor, "ok"},
        {R"("entry": "Closed", "states": {"Closed": {"length": 1, "transitions": [{"to": "Opne", "exitTime": 1}]}})",
         "state \"Closed\": \"transitions\": transition 1: \"to\": no state \"Opne\""},
        {R"("entry": "Shut", "states": {"Closed": {"length": 1}})", "\"entry\": no state \"Shut\""},
        {R"("states": {"Closed": {"length": 1}})", "missing \"entry\""},
        {R"("entry": "A", "states": {})", "\"states\" must map state names to states"},
        {R"("entry": "A", "states": {"A": {"lenght": 1}})", "state \"A\": unknown key \"lenght\""},
        {R"("entry": "A", "states": {"A": {"length": 0, "loop": true}})",
         "state \"A\": a looping state needs a \"length\" above 0"},
        {R"("entry": "A", "states": {"A": {"length": 1, "events": [{"time": 2, "operation": "x"}]}})",
         "state \"A\": event 1: \"time\" must lie in 0..1"},
        {R"("entry": "A", "states": {"A": {"length": 1, "events": [{"time": 0, "operation": ""}]}})",
         "state \"A\": event 1: \"operation\" must not be empty"},
        {R"("entry": "A", "states": {"A": {"length": 1, "motion": [0, 1]}})",
         "state \"A\": \"motion\" must be [x, y, z]"},
        {R"("parameters": {"walk": "boolean"}, "entry": "A", "states": {"A": {"length": 1}})",
         "parameter \"walk\": the type must be \"bool\", \"float\", \"int\" or \"trigger\""},
        {R"("parameters": {"hit": {"type": "trigger", "default": true}}, "entry": "A", "states": {"A": {"length": 1}})",
         "parameter \"hit\": a trigger has no \"default\": it starts unset"},
        {R"("entry": "A", "states": {"A": {"length": 1, "transitions": [{"to": "A"}]}})",
         "state \"A\": \"transitions\": transition 1: a transition needs \"conditions\" or an "
         "\"exitTime\""},
        {R"("entry": "A", "states": {"A": {"length": 1, "transitions": [{"to": "A", "exitTime": 1.5}]}})",
         "state \"A\": \"transitions\": transition 1: \"exitTime\" must lie in 0..1"},
        {R"("entry": "A", "states": {"A": {"length": 1}}, "anyState": [{"to": "A", "exitTime": 0.5}])",
         "\"anyState\": transition 1: an \"anyState\" transition has no \"exitTime\""},
        {R"("entry": "A", "states": {"A": {"length": 1, "transitions": [
             {"to": "A", "conditions": [{"parameter": "walk", "is": true}]}]}})",
         "state \"A\": \"transitions\": transition 1: condition 1: no parameter \"walk\" under "
         "\"parameters\""},
        {R"("parameters": {"Speed": "float"}, "entry": "A", "states": {"A": {"length": 1, "transitions": [
             {"to": "A", "conditions": [{"parameter": "Speed", "equals": 1}]}]}})",
         "state \"A\": \"transitions\": transition 1: condition 1: a float parameter is tested "
         "with "
         "one of \"greater\", \"less\""},
        {R"("parameters": {"lane": "int"}, "entry": "A", "states": {"A": {"length": 1, "transitions": [
             {"to": "A", "conditions": [{"parameter": "lane", "equals": 1.5}]}]}})",
         "state \"A\": \"transitions\": transition 1: condition 1: \"equals\" must be a whole "
         "number"},
        {R"("parameters": {"hit": "trigger"}, "entry": "A", "states": {"A": {"length": 1, "transitions": [
             {"to": "A", "conditions": [{"parameter": "hit", "is": true}]}]}})",
         "state \"A\": \"transitions\": transition 1: condition 1: a trigger parameter takes no "
         "test: "
         "it holds while set"},
    };
    for (const Case& c : cases) {
        std::string error;
        // assetKind looks up the loader registered under that name, and the result is dereferenced
        // to call it. The loader returns the asset, or null after writing the reason to `error`.
        // Entries are bare keys, so the braces are added here.
        auto asset = (*stage.registry().assetKind("animatorController"))(
            "machine", nlohmann::json::parse(std::string("{") + c.entry + "}"), error);
        // Success is turned into "ok" so that good and bad entries share one comparison. The check
        // is not fatal, so one wrong message does not hide the rest, and the entry is printed to
        // identify the case.
        EXPECT_EQ(asset ? "ok" : error, c.result) << c.entry;
    }
}

}  // namespace
}  // namespace firebell_test
