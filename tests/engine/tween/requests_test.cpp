// How requests meet running tweens: replacement, dropped repeats, completion calls, stops and
// targets that go away.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"
#include "engine/tween/tween.h"

namespace {

using engine::GameObject;
using engine::TweenKind;
using engine::TweenLoop;
using engine::Vector3;
using engine::testing::Stage;
using ::testing::Contains;
using ::testing::HasSubstr;
namespace tween = engine::tween;

// The mid-tween values below rest on Stage stepping at this rate: half a second is 30 frames,
// which takes a one-second move from 0 to 10 to exactly 5.
constexpr int kFps = 60;

// Receives completion calls; `shrink` chains a second tween of the same kind, as a marker that
// grows and then hides itself does.
class Receiver : public engine::Behaviour {
    FIREBELL_TYPE(Receiver)
  public:
    int done = 0;
    int shrinks = 0;
    void onDone() { ++done; }
    void shrink() {
        ++shrinks;
        // Passes no onComplete, so the chain ends here; naming shrink again would keep starting
        // tweens. Through the delay the new tween waits a second, which still counts as running.
        tween::scale(gameObject(), {0, 0, 0}, 1, {.delay = 1});
    }
};
void Receiver::describe(engine::Describe<Receiver>& d) {
    d.op("onDone", &Receiver::onDone);
    d.op("shrink", &Receiver::shrink);
}
FIREBELL_COMPONENT(Receiver)

// Asks every frame for the same endless bob.
class Bobber : public engine::Behaviour {
    FIREBELL_TYPE(Bobber)
  public:
    int accepted = 0;
    void update() override {
        // A request that began a tween adds 1 and one dropped as a repeat adds 0.
        accepted +=
            tween::moveY(gameObject(), -15, 0.8f, tween::Local, {.loop = TweenLoop::PingPong})
                .started();
    }
};
void Bobber::describe(engine::Describe<Bobber>&) {}
FIREBELL_COMPONENT(Bobber)

class Requests : public ::testing::Test {
  protected:
    Stage stage;
    // Must stay below stage: members are built in declaration order, and installTweens needs the
    // stage's runtime.
    engine::Tweens& tweens = engine::installTweens(stage.runtime());

    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number does not lose one: 0.25 s gives 15.5, cut to 15.
    void seconds(double s) { stage.frames(static_cast<int>(s * kFps + 0.5)); }
    static float y(const GameObject& o) { return o.transform().localPosition().y; }
};

TEST_F(Requests, ANewRequestOfTheSameKindReplacesTheRunningOne) {
    GameObject& box = stage.create("Box");
    auto& receiver = box.addComponent<Receiver>();
    tween::moveY(box, 10, 1, tween::Local, {.onComplete = "onDone"});
    tween::scale(box, {2, 2, 2}, 1);
    seconds(0.5);
    ASSERT_NEAR(y(box), 5, 1e-4f);

    tween::moveY(box, -5, 1, tween::Local);  // from where the first one left it
    seconds(0.5);
    // Halfway from 5 to -5. Starting over from 0 would give -2.5 here.
    EXPECT_NEAR(y(box), 0, 1e-4f);
    seconds(1);
    EXPECT_EQ(y(box), -5.0f);
    EXPECT_EQ(box.transform().localScale(), Vector3(2, 2, 2));  // other kinds carry on
    EXPECT_EQ(receiver.done, 0);  // the replaced tween never completes
}

TEST_F(Requests, AnIdenticalRequestLeavesOneInItsDelayAloneAndADifferentOneReplacesIt) {
    GameObject& box = stage.create("Box");
    tween::moveY(box, 10, 1, tween::Local, {.delay = 0.5f});
    seconds(0.25);
    tween::moveY(box, 10, 1, tween::Local, {.delay = 0.5f});  // dropped: the delay runs on
    // At 0.75 s the move has run 0.25 s past its 0.5 s delay, hence 2.5. Had the repeat restarted
    // the delay at 0.25 s, y would still be 0.
    seconds(0.5);
    EXPECT_NEAR(y(box), 2.5f, 1e-4f);
    seconds(0.25);
    EXPECT_NEAR(y(box), 5, 1e-4f);

    GameObject& other = stage.create("Other");
    tween::moveY(other, 10, 1, tween::Local, {.delay = 0.5f});
    // The other end height and the lack of a delay make this a different request, so the waiting
    // move to 10 is discarded and -1 stands after two seconds.
    tween::moveY(other, -1, 1, tween::Local);
    seconds(2);
    EXPECT_EQ(y(other), -1.0f);
}

TEST_F(Requests, ARepeatedIdenticalRequestKeepsALoopGoing) {
    GameObject& arrow = stage.create("arrow");
    auto& bobber = arrow.addComponent<Bobber>();
    // Starts at the bottom so that only heights reached after the low point can raise it; the
    // height near 0 at the beginning must not pass for a return.
    float lowest = 0, highestAfterLow = -15;
    // Three seconds hold a leg down to 0.8 s, a leg up to 1.6 s and part of the next round.
    // Restarting on each of the 180 requests would make the arrow creep towards -15 without
    // turning back.
    for (int frame = 0; frame < 3 * kFps; ++frame) {
        stage.frames(1);
        lowest = std::min(lowest, y(arrow));
        if (lowest < -14.9f) highestAfterLow = std::max(highestAfterLow, y(arrow));
    }
    EXPECT_EQ(bobber.accepted, 1);
    EXPECT_LT(lowest, -14.9f);
    EXPECT_GT(highestAfterLow, -0.1f);  // and back up again: it bobs

    // Anything different is a new tween.
    EXPECT_TRUE(
        tween::moveY(arrow, -15, 0.8f, tween::World, {.loop = TweenLoop::PingPong}).started());
}

TEST_F(Requests, CompletionSendsTheOperationOnceToItsTarget) {
    GameObject& panel = stage.create("GameOver");
    GameObject& track = stage.create("Track");
    auto& onPanel = panel.addComponent<Receiver>();
    auto& onTrack = track.addComponent<Receiver>();
    auto& secondOnTrack = track.addComponent<Receiver>();
    tween::moveY(panel, 0, 1, tween::Local, {.onComplete = "onDone", .onCompleteTarget = &track});
    tween::scale(panel, {0, 0, 0}, 0.5f, {.onComplete = "onDone"});  // default: the tweened object

    // Frame 59 is past the panel's half-second scale but one short of the move's full second. The
    // move takes that second although the panel already stands at height 0.
    stage.frames(kFps - 1);
    EXPECT_EQ(onTrack.done, 0);
    stage.frames(1);
    EXPECT_EQ(onTrack.done, 1);
    EXPECT_EQ(secondOnTrack.done, 1);  // a message reaches every receiver on the object
    EXPECT_EQ(onPanel.done, 1);
    seconds(2);
    EXPECT_EQ(onTrack.done, 1);
    EXPECT_EQ(onPanel.done, 1);
}

TEST_F(Requests, LoopsNeverComplete) {
    GameObject& box = stage.create("Box");
    auto& receiver = box.addComponent<Receiver>();
    tween::scaleXY(box, 1.1f, 1.1f, 0.5f, {.loop = TweenLoop::PingPong, .onComplete = "onDone"});
    // Ten legs of half a second: reaching either end of the ping-pong does not count as a
    // completion.
    seconds(5);
    EXPECT_EQ(receiver.done, 0);
    EXPECT_EQ(box.transform().localScale().z, 1.0f);
}

TEST_F(Requests, ACompletionMayStartTheNextTweenOfTheSameKind) {
    GameObject& marker = stage.create("destPoint");
    marker.transform().setLocalScale({0, 0, 0});
    auto& receiver = marker.addComponent<Receiver>();
    tween::scale(marker, {1, 1, 1}, 1, {.delay = 0.5f, .onComplete = "shrink"});
    // Delay plus duration is 1.5 s, so shrink is called on the last of these frames and asks for a
    // new Scale tween while the old one is completing. Clearing the object's Scale tween after
    // that call would lose the new one.
    seconds(1.5);
    EXPECT_EQ(receiver.shrinks, 1);
    EXPECT_EQ(marker.transform().localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(tweens.isRunning(marker, TweenKind::Scale));
    seconds(2);
    EXPECT_EQ(marker.transform().localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(receiver.shrinks, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Requests, ADestroyedTargetDropsItsTween) {
    GameObject& box = stage.create("Box");
    GameObject& waiting = stage.create("Waiting");
    GameObject& track = stage.create("Track");
    auto& receiver = track.addComponent<Receiver>();
    tween::moveY(box, 10, 1, tween::Local, {.onComplete = "onDone", .onCompleteTarget = &track});
    tween::moveY(waiting, 10, 1, tween::Local,
                 {.delay = 1, .onComplete = "onDone", .onCompleteTarget = &track});
    // Catches one tween in mid-move and the other still inside its one-second delay, so both
    // states are covered when the targets go.
    seconds(0.5);
    box.destroy();
    waiting.destroy();
    EXPECT_FALSE(tweens.isRunning(box, TweenKind::Move));  // marked is as good as gone

    // Longer than either tween had left, so a surviving one would have reached the receiver by
    // now.
    seconds(3);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_EQ(receiver.done, 0);
    // A new object in the old one's memory starts clean.
    GameObject& next = stage.create("Next");
    EXPECT_FALSE(tweens.isRunning(next, TweenKind::Move));
    EXPECT_TRUE(tween::moveY(next, 1, 1).started());
}

TEST_F(Requests, StopLeavesTheObjectWhereItStands) {
    GameObject& box = stage.create("Box");
    auto& receiver = box.addComponent<Receiver>();
    tween::moveY(box, 10, 1, tween::Local, {.onComplete = "onDone"});
    tween::scale(box, {3, 3, 3}, 1, {.delay = 5});
    tween::rotateY(box, 90, 1);
    seconds(0.5);
    EXPECT_TRUE(tween::isRunning(box, TweenKind::Scale));  // waiting in its delay counts

    tween::stop(box, TweenKind::Move);
    EXPECT_FALSE(tween::isRunning(box, TweenKind::Move));
    EXPECT_TRUE(tween::isRunning(box, TweenKind::Rotate));
    // Without a kind, stop ends what is left: the running rotation and the scale still in its
    // delay.
    tween::stop(box);
    EXPECT_EQ(tweens.count(), 0u);
    // Outlasts the scale's 5 s delay and 1 s duration, so a tween that survived the stop would
    // show as a changed size.
    seconds(6);
    EXPECT_NEAR(y(box), 5, 1e-4f);
    EXPECT_EQ(box.transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(receiver.done, 0);
}

TEST_F(Requests, AnUnknownEasePlaysLinearWithOneLogLine) {
    GameObject& box = stage.create("Box");
    tween::moveY(box, 10, 1, tween::Local, {.ease = "easeOutWobble"});
    // A different end height keeps this from being dropped as a repeat, so two requests carry the
    // unknown name and still only one line is logged.
    tween::moveY(box, 20, 1, tween::Local, {.ease = "easeOutWobble"});
    seconds(0.5);
    // The replacement started at 0 because no frame ran between the requests, and linear play puts
    // it at half of 20.
    EXPECT_NEAR(y(box), 10, 1e-4f);
    EXPECT_EQ(std::count_if(stage.log().begin(), stage.log().end(),
                            [](const std::string& l) { return l.find("easeOutWobble") != l.npos; }),
              1);
}

TEST(TweenFunctions, WithoutTweensInstalledARequestIsRefusedWithALogLine) {
    // A bare runtime instead of the fixture, whose tweens member would install the tweens.
    engine::Runtime runtime;
    GameObject& box = runtime.createObject("Box");
    EXPECT_FALSE(tween::moveY(box, 1, 1).started());
    EXPECT_THAT(runtime.log().lines(), Contains(HasSubstr("Box")));
    runtime.frame(1);
    EXPECT_EQ(box.transform().localPosition().y, 0.0f);
}

}  // namespace
