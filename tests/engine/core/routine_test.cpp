/*
 * Checks in which frame coroutine sequences and delayed calls run, in what order, and what stops
 * them. Sequencer supplies the sequences and marks its trace with the current frame number.
 * Fixture runs one frame before the test body, so work begun there starts in frame 1 and the
 * expected numbers count from it. At the default 60 frames per second a wait of 0.1 s takes six
 * frames and ends in frame 7. The parameterized suite crosses each way of removing a component
 * with two moments of removal.
 */
#include <gmock/gmock.h>

#include <functional>
#include <tuple>
#include <utility>

#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"

namespace {

using engine::Routine;
using engine::testing::Stage;
using ::testing::ElementsAre;

// A component whose sequences and delayed calls write to a list with the frame they ran in.
class Sequencer : public engine::Behaviour {
    FIREBELL_TYPE(Sequencer)
  public:
    std::vector<std::string> trace;
    int steps = 0;

    uint64_t frame() const { return runtime().time().frameCount; }
    void mark(const std::string& s) { trace.push_back(s + "@" + std::to_string(frame())); }

    Routine waits(double seconds, int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::seconds(seconds);
            ++steps;
        }
        mark("done");
    }
    // The name is taken by value because a coroutine keeps its own copy of such a parameter; a
    // reference to a temporary string would dangle after the first wait.
    Routine named(std::string name, double seconds) {
        co_await engine::seconds(seconds);
        mark(name);
    }
    Routine child() {
        mark("child-begin");
        co_await engine::nextFrame();
        mark("child-end");
    }
    Routine parent() {
        mark("parent-begin");
        // Awaiting a child runs it inside the parent: it begins at once, and the parent goes on in
        // the same frame in which the child ends.
        co_await child();
        mark("parent-end");
    }
    Routine realWait() {
        co_await engine::realSeconds(0.5);
        mark("real");
    }
    Routine untilFlag(const bool* flag) {
        // The lambda holds the pointer, not the value, so it sees later changes; the flag must
        // outlive the sequence.
        co_await engine::until([flag] { return *flag; });
        mark("flag");
    }
    void hello() { mark("hello"); }
    void tick() { mark("tick"); }
};
// Delayed calls look operations up by name, so only hello and tick can be invoked this way.
void Sequencer::describe(engine::Describe<Sequencer>& d) {
    d.op("hello", &Sequencer::hello);
    d.op("tick", &Sequencer::tick);
}
FIREBELL_COMPONENT(Sequencer)

struct Fixture {
    Stage stage;
    engine::GameObject& object = stage.create("Seq");
    Sequencer& seq = object.addComponent<Sequencer>();
    Fixture() { stage.frames(1); }  // frame 1: started
};

TEST(Routines, WaitsNeverGainAFrameFromFloatDrift) {
    Fixture f;
    f.seq.startRoutine(f.seq.waits(0.05, 1));
    f.stage.frames(2);
    EXPECT_EQ(f.seq.steps, 0);
    f.stage.frames(1);
    EXPECT_EQ(f.seq.steps, 1) << "0.05 s at 60 fps is exactly three frames";

    Fixture g;
    g.seq.startRoutine(g.seq.waits(0.05, 61));
    // Sixty waits of three frames end at frame 180 of the run and the 61st at 183, so after 182
    // frames exactly 60 are done. One extra frame in any wait would break the count.
    g.stage.frames(182);
    EXPECT_EQ(g.seq.steps, 60);
    g.stage.frames(1);
    EXPECT_EQ(g.seq.steps, 61) << "61 waits of 0.05 s last 183 frames";
}

TEST(Routines, RunAtOnceUpToTheFirstWait) {
    Fixture f;
    f.seq.startRoutine(f.seq.parent());
    // No frame has run since startRoutine, so both marks carry frame 1.
    EXPECT_THAT(f.seq.trace, ElementsAre("parent-begin@1", "child-begin@1"));
    f.stage.frames(1);
    EXPECT_THAT(f.seq.trace,
                ElementsAre("parent-begin@1", "child-begin@1", "child-end@2", "parent-end@2"));
}

TEST(Routines, DueInTheSameFrameRunInDueOrderThenStartOrder) {
    Fixture f;
    f.seq.startRoutine(f.seq.named("late", 0.04));
    f.seq.startRoutine(f.seq.named("early", 0.03));
    f.seq.startRoutine(f.seq.named("early-too", 0.03));
    // One long frame of 0.1 s passes both 0.03 and 0.04, which makes all three waits due in frame
    // 2. The earlier due time goes first although "late" was started first, and the tie at 0.03
    // falls back to start order.
    f.stage.setFrameTime(0.1);
    f.stage.frames(1);
    EXPECT_THAT(f.seq.trace, ElementsAre("early@2", "early-too@2", "late@2"));
}

// Writes outside the component, so a resume after the component is gone is still seen.
Routine resumeInto(std::vector<uint64_t>* resumedAt, const engine::Runtime* rt, double seconds) {
    // The loop has no end of its own, so the sequence lives until the scheduler drops it, which
    // the test reads from liveTasks.
    for (;;) {
        co_await engine::seconds(seconds);
        resumedAt->push_back(rt->time().frameCount);
    }
}

// Runs an action in its update in one chosen frame.
class Remover : public engine::Behaviour {
    FIREBELL_TYPE(Remover)
  public:
    uint64_t atFrame = 0;
    std::function<void()> action;
    void update() override {
        // std::exchange empties the member before the call, so the action runs once, and a
        // temporary keeps it alive until it returns.
        if (action && runtime().time().frameCount == atFrame) std::exchange(action, {})();
    }
};
void Remover::describe(engine::Describe<Remover>&) {}
FIREBELL_COMPONENT(Remover)

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case table must capture nothing and get
    // their objects as arguments.
    void (*remove)(engine::GameObject& parent, Sequencer& seq);
    bool keepsRunning;
};
// GoogleTest finds this overload through the type's namespace and prints the case by name in its
// messages.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

// The bool selects the moment of removal: true means in update of the frame in which the wait is
// due, false means before that frame.
class RoutineStops : public ::testing::TestWithParam<std::tuple<StopCase, bool>> {};

// The sequence waits 0.05 s again and again: it is due in frames 4, 7, 10...
TEST_P(RoutineStops, RemovalStopsTheSequenceForGoodButDisablingDoesNot) {
    const StopCase& c = std::get<0>(GetParam());
    const bool inDueFrame = std::get<1>(GetParam());
    Stage stage;
    auto& parent = stage.create("Parent");
    auto& object = parent.createChild("Seq");
    auto& seq = object.addComponent<Sequencer>();
    auto& remover = stage.create("Remover").addComponent<Remover>();
    stage.frames(1);
    std::vector<uint64_t> resumedAt;
    seq.startRoutine(resumeInto(&resumedAt, &stage.runtime(), 0.05));
    // Started in frame 1, the three-frame wait resumes in frame 4. The two frames after the check
    // lead to frame 6, one short of the next resume.
    stage.frames(3);
    ASSERT_THAT(resumedAt, ElementsAre(4u));
    stage.frames(2);

    // Just before frame 7, in which the wait is due, or in update of that frame, before the due
    // sequences run.
    if (inDueFrame) {
        remover.atFrame = 7;
        remover.action = [&parent, &seq, &c] { c.remove(parent, seq); };
    } else {
        c.remove(parent, seq);
    }
    // Runs frames 7 to 13, long enough for a sequence that survives to resume three more times.
    stage.frames(7);
    if (c.keepsRunning)
        EXPECT_THAT(resumedAt, ElementsAre(4u, 7u, 10u, 13u));
    else
        EXPECT_THAT(resumedAt, ElementsAre(4u));
    // An empty list of resumes could also mean a sequence that is stuck but still held; the task
    // count shows that it was really released.
    EXPECT_EQ(stage.runtime().scheduler().liveTasks(), c.keepsRunning ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRemoval, RoutineStops,
    ::testing::Combine(
        ::testing::Values(
            StopCase{"DeactivateItsObject",
                     [](engine::GameObject&, Sequencer& s) {
                         // Back on at once: what was stopped stays stopped.
                         s.gameObject().setActive(false);
                         s.gameObject().setActive(true);
                     },
                     false},
            StopCase{"DeactivateAnAncestor",
                     [](engine::GameObject& p, Sequencer&) {
                         // The sequence's own object is never switched off itself, only made
                         // inactive through its parent, and that must stop the sequence just the
                         // same.
                         p.setActive(false);
                         p.setActive(true);
                     },
                     false},
            StopCase{"DestroyTheComponent",
                     [](engine::GameObject&, Sequencer& s) { s.runtime().destroy(s); }, false},
            StopCase{"DestroyItsObject",
                     [](engine::GameObject&, Sequencer& s) { s.gameObject().destroy(); }, false},
            StopCase{"DestroyAnAncestor", [](engine::GameObject& p, Sequencer&) { p.destroy(); },
                     false},
            StopCase{"DisableTheComponent",
                     [](engine::GameObject&, Sequencer& s) { s.setEnabled(false); }, true}),
        ::testing::Bool()),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique, hence the suffix for the bool.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_InUpdateOfTheDueFrame" : "_BeforeTheDueFrame");
    });

TEST(Routines, DoNotStartOnAnInactiveObject) {
    Fixture f;
    f.object.setActive(false);
    // Even a wait of zero seconds must not run later: the start is refused, not postponed until
    // the object is active again.
    f.seq.startRoutine(f.seq.named("never", 0));
    f.object.setActive(true);
    f.stage.advance(0.1);
    EXPECT_TRUE(f.seq.trace.empty());
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    Fixture f;
    bool flag = false;
    f.seq.startRoutine(f.seq.named("scaled", 0.1));
    f.seq.startRoutine(f.seq.realWait());
    f.seq.startRoutine(f.seq.untilFlag(&flag));
    f.stage.runtime().setTimeScale(0);
    // Sixty frames pass, up to frame 61. The real wait of 0.5 s takes 30 of them and ends in frame
    // 31, while the scaled one makes no progress.
    f.stage.advance(1.0);
    EXPECT_THAT(f.seq.trace, ElementsAre("real@31"));
    flag = true;
    f.stage.frames(1);
    EXPECT_EQ(f.seq.trace.back(), "flag@62");
    f.stage.runtime().setTimeScale(1);
    // The scaled wait still needs its full 0.1 s, so six frames after frame 62 it ends in frame
    // 68.
    f.stage.advance(0.1);
    EXPECT_EQ(f.seq.trace.back(), "scaled@68");
}

TEST(Routines, StoppingOneLeavesTheOthers) {
    Fixture f;
    auto a = f.seq.startRoutine(f.seq.named("a", 0.1));
    f.seq.startRoutine(f.seq.named("b", 0.1));
    f.seq.stopRoutine(a);
    f.stage.advance(0.2);
    EXPECT_THAT(f.seq.trace, ElementsAre("b@7"));
}

TEST(DelayedCalls, SurviveDisableAndDeactivationAndDieWithTheComponent) {
    Fixture f;
    f.seq.invoke("hello", 0.1f);
    f.seq.setEnabled(false);
    // Deactivating the object would stop a sequence, but the delayed call still arrives on time in
    // frame 7.
    f.object.setActive(false);
    f.stage.advance(0.2);
    EXPECT_THAT(f.seq.trace, ElementsAre("hello@7"));

    f.object.setActive(true);
    f.seq.invoke("hello", 0.1f);
    EXPECT_TRUE(f.seq.isInvoking("hello"));
    f.stage.runtime().destroy(f.seq);
    f.stage.advance(0.2);
    // The component is gone by now, so the check asks the scheduler instead of reading its trace.
    EXPECT_EQ(f.stage.runtime().scheduler().liveTasks(), 0u);
}

TEST(DelayedCalls, RepeatCancelAndMissingOperation) {
    Fixture f;
    f.seq.invokeRepeating("tick", 0.1f, 0.1f);
    // 0.35 s is 21 frames, up to frame 22: the calls of frames 7, 13 and 19 fit, and the next
    // would come in frame 25.
    f.stage.advance(0.35);
    EXPECT_THAT(f.seq.trace, ElementsAre("tick@7", "tick@13", "tick@19"));
    f.seq.cancelInvoke("tick");
    f.stage.advance(0.5);
    EXPECT_EQ(f.seq.trace.size(), 3u);

    // The message is expected before another frame runs, so the name is checked when the call is
    // requested, not when it falls due.
    f.seq.invoke("nothing", 0.1f);
    EXPECT_THAT(f.stage.log(),
                ElementsAre("Delayed call of a missing operation: Sequencer.nothing"));
}

TEST(DelayedCalls, FreezeAtTimeScaleZero) {
    Fixture f;
    f.seq.invoke("hello", 0.5f);
    f.stage.runtime().setTimeScale(0);
    f.stage.advance(2.0);
    EXPECT_TRUE(f.seq.trace.empty());
    f.stage.runtime().setTimeScale(1);
    // None of the two frozen seconds counted towards the delay, so all of the 0.5 s has to pass
    // here.
    f.stage.advance(0.5);
    EXPECT_EQ(f.seq.trace.size(), 1u);
}

}  // namespace
