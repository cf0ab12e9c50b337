// Sequences that wait for a tween: when they resume, what they are told, and that a sequence whose
// component is gone is never resumed.
#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"
#include "engine/tween/tween.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::TweenEnd;
using engine::TweenHandle;
using engine::testing::Stage;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace tween = engine::tween;

constexpr int kFps = 60;

std::string name(TweenEnd end) {
    switch (end) {
        case TweenEnd::Completed:
            return "completed";
        case TweenEnd::Replaced:
            return "replaced";
        case TweenEnd::Killed:
            return "killed";
    }
    return "?";
}

// Writes outside the component, so a resume after the component is gone would still be seen.
Routine awaitInto(std::vector<std::string>* trace, const engine::Runtime* runtime,
                  TweenHandle handle) {
    const TweenEnd end = co_await handle;
    trace->push_back(name(end) + "@" + std::to_string(runtime->time().frameCount));
}

// Waits for a tween inside a sequence that another one awaits.
Routine nested(std::vector<std::string>* trace, const engine::Runtime* runtime,
               TweenHandle handle) {
    co_await awaitInto(trace, runtime, std::move(handle));
    trace->push_back("outer@" + std::to_string(runtime->time().frameCount));
}

class Waiter : public engine::Behaviour {
    FIREBELL_TYPE(Waiter)
  public:
    std::vector<std::string>* trace = nullptr;
    void landed() { trace->push_back("message@" + std::to_string(runtime().time().frameCount)); }
    void wait(TweenHandle handle) { startRoutine(awaitInto(trace, &runtime(), std::move(handle))); }
};
void Waiter::describe(engine::Describe<Waiter>& d) {
    d.op("landed", &Waiter::landed);
}
FIREBELL_COMPONENT(Waiter)

class Awaiting : public ::testing::Test {
  protected:
    Stage stage;
    engine::Tweens& tweens = engine::installTweens(stage.runtime());
    std::vector<std::string> trace;
    GameObject& panel = stage.create("Crashed");
    Waiter& waiter = stage.create("Track").addComponent<Waiter>();

    Awaiting() {
        waiter.trace = &trace;
        stage.frames(1);  // frame 1: the waiter has started
    }
    std::string at(const char* what, uint64_t frame) {
        return what + ("@" + std::to_string(frame));
    }
};

TEST_F(Awaiting, ASequenceResumesInTheFrameTheTweenLandsAfterItsCompletionCall) {
    const TweenHandle slide =
        tween::moveY(panel, 0, 1, tween::Local,
                     {.onComplete = "landed", .onCompleteTarget = &waiter.gameObject()});
    ASSERT_TRUE(slide.started());
    waiter.wait(slide);
    waiter.startRoutine(nested(&trace, &stage.runtime(), slide));
    stage.frames(kFps - 1);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_TRUE(slide.running());
    stage.frames(1);
    EXPECT_THAT(trace, ElementsAre(at("message", 61), at("completed", 61), at("completed", 61),
                                   at("outer", 61)));
    EXPECT_EQ(slide.end(), TweenEnd::Completed);

    // Awaited once it is over, a handle answers at once with how the tween ended.
    waiter.wait(slide);
    EXPECT_EQ(trace.back(), at("completed", 61));
}

TEST_F(Awaiting, AReplacedTweenResumesItsWaitersAndTheNewOneRunsOn) {
    const TweenHandle first = tween::moveY(panel, 0, 1, tween::Local);
    waiter.wait(first);
    stage.frames(30);
    const TweenHandle second = tween::moveY(panel, 5, 1, tween::Local);
    EXPECT_EQ(first.end(), TweenEnd::Replaced) << "known at once";
    EXPECT_THAT(trace, IsEmpty()) << "the request does not run the waiter inside the caller";
    stage.frames(1);
    EXPECT_THAT(trace, ElementsAre(at("replaced", 32)));
    waiter.wait(second);
    stage.frames(kFps);
    EXPECT_THAT(trace, ElementsAre(at("replaced", 32), at("completed", 91)));
}

TEST_F(Awaiting, ADroppedRequestFollowsTheRunningTween) {
    const TweenHandle first = tween::scale(panel, {2, 2, 2}, 1);
    stage.frames(10);
    const TweenHandle again = tween::scale(panel, {2, 2, 2}, 1);
    EXPECT_FALSE(again.started());
    EXPECT_TRUE(again.running());
    waiter.wait(again);
    stage.frames(kFps - 10);
    EXPECT_THAT(trace, ElementsAre(at("completed", 61)));
}

struct KillCase {
    const char* label;
    // Ends the tween of `panel` while the waiter waits (or before it starts waiting).
    std::function<void(Stage&, GameObject& panel)> kill;
    bool beforeWaiting;
    // Frames after the kill in which the waiter is resumed (0: at once).
    int resumedAfter;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.label;
}

class Kills : public ::testing::TestWithParam<KillCase> {};

TEST_P(Kills, AnEndThatIsNotALandingResumesWithKilled) {
    const KillCase& c = GetParam();
    Stage stage;
    engine::installTweens(stage.runtime());
    std::vector<std::string> trace;
    GameObject& panel = stage.create("Crashed");
    Waiter& waiter = stage.create("Track").addComponent<Waiter>();
    waiter.trace = &trace;
    stage.frames(1);
    const TweenHandle slide = tween::moveY(panel, 0, 1, tween::Local, {.delay = 0.5f});
    stage.frames(10);
    if (c.beforeWaiting) c.kill(stage, panel);
    waiter.wait(slide);
    if (!c.beforeWaiting) c.kill(stage, panel);
    const uint64_t killedIn = stage.runtime().time().frameCount;
    stage.frames(c.resumedAfter);
    EXPECT_THAT(trace, ElementsAre("killed@" + std::to_string(killedIn + c.resumedAfter)));
    stage.frames(2 * kFps);
    EXPECT_EQ(trace.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKill, Kills,
    ::testing::Values(
        KillCase{"Stopped", [](Stage&, GameObject& p) { tween::stop(p); }, false, 1},
        KillCase{"StoppedBeforeTheWait", [](Stage&, GameObject& p) { tween::stop(p); }, true, 0},
        // The object goes at the end of the next frame; the tween notices in the frame after.
        KillCase{"ObjectDestroyed", [](Stage&, GameObject& p) { p.destroy(); }, false, 2},
        KillCase{"ObjectMarkedForDestructionBeforeTheWait",
                 [](Stage&, GameObject& p) { p.destroy(); }, true, 0},
        KillCase{"ObjectGoneBeforeTheWait",
                 [](Stage& s, GameObject& p) {
                     p.destroy();
                     s.frames(1);
                 },
                 true, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AwaitingNothing, AnEmptyHandleOrARefusedRequestDoesNotWait) {
    Stage stage;
    engine::Runtime bare;  // without tweens
    std::vector<std::string> trace;
    Waiter& waiter = stage.create("Track").addComponent<Waiter>();
    waiter.trace = &trace;
    stage.frames(1);
    waiter.wait(TweenHandle{});
    const TweenHandle refused = tween::moveY(bare.createObject("Box"), 1, 1);
    EXPECT_FALSE(refused.started());
    waiter.wait(refused);
    EXPECT_THAT(trace, ElementsAre("killed@1", "killed@1"));
}

TEST_F(Awaiting, AFrozenClockHoldsTheWaitWithTheTween) {
    const TweenHandle slide = tween::moveY(panel, 0, 1, tween::Local);
    waiter.wait(slide);
    stage.frames(30);
    stage.runtime().setTimeScale(0);
    stage.frames(5 * kFps);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_TRUE(slide.running());
    stage.runtime().setTimeScale(1);
    stage.frames(30);
    EXPECT_THAT(trace, ElementsAre(at("completed", 361)));
}

// The waiting component's own object goes: the sequence is stopped, and the tween's landing or
// end later must not resume its freed coroutine (run under the sanitizers to see one).
TEST_F(Awaiting, ASequenceWhoseComponentIsGoneIsNeverResumed) {
    const TweenHandle lands = tween::moveY(panel, 0, 1, tween::Local);
    GameObject& other = stage.create("Other");
    const TweenHandle stopped = tween::moveY(other, 0, 1, tween::Local);
    waiter.wait(lands);
    waiter.wait(stopped);
    stage.frames(10);
    waiter.gameObject().destroy();
    stage.frames(1);
    tween::stop(other);
    stage.frames(kFps);
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_EQ(lands.end(), TweenEnd::Completed);
    EXPECT_EQ(stage.runtime().scheduler().liveTasks(), 0u);

    // Switched off rather than destroyed: the same.
    Waiter& second = stage.create("Second").addComponent<Waiter>();
    second.trace = &trace;
    stage.frames(1);
    second.wait(tween::moveY(panel, 3, 1, tween::Local));
    second.gameObject().setActive(false);
    stage.frames(kFps + 1);
    EXPECT_THAT(trace, IsEmpty());
}

}  // namespace
