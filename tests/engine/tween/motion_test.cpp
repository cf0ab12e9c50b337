// How a tween moves its object: timing, curves, loops, speed, spaces and angles.
#include <gmock/gmock.h>

#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"
#include "engine/tween/tween.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::TweenAxis;
using engine::TweenKind;
using engine::TweenLoop;
using engine::Vector3;
using engine::testing::Stage;
namespace tween = engine::tween;

constexpr int kFps = 60;

// Asks for its tween from inside a frame, before the tween phase.
class SlideOnStart : public engine::Behaviour {
    FIREBELL_TYPE(SlideOnStart)
  public:
    void start() override { tween::moveY(gameObject(), 1, 1, tween::Local); }
};
void SlideOnStart::describe(engine::Describe<SlideOnStart>&) {}
FIREBELL_COMPONENT(SlideOnStart)

class Motion : public ::testing::Test {
  protected:
    Stage stage;
    engine::Tweens& tweens = engine::installTweens(stage.runtime());

    GameObject& make(const Vector3& localPosition = {0, 0, 0}) {
        GameObject& o = stage.create("Box");
        o.transform().setLocalPosition(localPosition);
        return o;
    }
    static Vector3 at(const GameObject& o) { return o.transform().localPosition(); }
    void seconds(double s) { stage.frames(static_cast<int>(s * kFps + 0.5)); }
};

// Rotations are compared as orientations, whatever Euler angles describe them.
void expectSameTurn(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f)
        << engine::toString(engine::quaternionToEuler(a)) << " vs "
        << engine::toString(engine::quaternionToEuler(b));
}

TEST_F(Motion, LandsExactlyOnTheTargetAfterItsDurationAndLeavesOtherAxesAlone) {
    GameObject& box = make({3, 0, 7});
    tween::moveY(box, 0.72f, 1, tween::Local);

    seconds(0.5);
    EXPECT_NEAR(at(box).y, 0.36f, 1e-5f);
    // Code moving another axis meanwhile keeps its change.
    box.transform().setLocalPosition({5, at(box).y, 7});

    stage.frames(kFps / 2 - 1);
    EXPECT_LT(at(box).y, 0.72f);
    EXPECT_TRUE(tweens.isRunning(box, TweenKind::Move));
    stage.frames(1);  // the 60th frame: exactly one second of game time
    EXPECT_EQ(at(box), Vector3(5, 0.72f, 7));
    EXPECT_FALSE(tweens.isRunning(box, TweenKind::Move));
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Motion, ARequestMadeDuringAFrameCountsFromThatFrame) {
    GameObject& box = make();
    box.addComponent<SlideOnStart>();
    stage.frames(1);  // start runs and asks
    EXPECT_EQ(at(box).y, 0.0f);
    stage.frames(kFps - 1);
    EXPECT_LT(at(box).y, 1.0f);
    stage.frames(1);  // one second of game time after the request, as a 1 s wait would resume
    EXPECT_EQ(at(box).y, 1.0f);
}

TEST_F(Motion, FollowsItsEasingCurve) {
    GameObject& box = make();
    tween::moveX(box, 10, 1, tween::World, {.ease = "easeOutQuad"});
    seconds(0.5);
    EXPECT_NEAR(at(box).x, 7.5f, 1e-4f);
    seconds(0.5);
    EXPECT_EQ(at(box).x, 10.0f);
}

TEST_F(Motion, LoopsRunEndlessly) {
    struct Case {
        TweenLoop loop;
        double time;
        float y;
    };
    // 0 to 1 over 1 s: ping-pong comes back along the same path, restart jumps to the start.
    const Case cases[] = {
        {TweenLoop::PingPong, 0.5, 0.5f},   {TweenLoop::PingPong, 1.0, 1.0f},
        {TweenLoop::PingPong, 1.25, 0.75f}, {TweenLoop::PingPong, 2.0, 0.0f},
        {TweenLoop::PingPong, 20.5, 0.5f},  {TweenLoop::Restart, 0.5, 0.5f},
        {TweenLoop::Restart, 1.25, 0.25f},  {TweenLoop::Restart, 20.75, 0.75f},
    };
    for (const Case& c : cases) {
        Stage local;
        engine::installTweens(local.runtime());
        GameObject& box = local.create("Box");
        tween::moveY(box, 1, 1, tween::Local, {.loop = c.loop});
        local.frames(static_cast<int>(c.time * kFps + 0.5));
        EXPECT_NEAR(at(box).y, c.y, 1e-3f) << "loop " << int(c.loop) << " at " << c.time << " s";
        EXPECT_TRUE(tween::isRunning(box, TweenKind::Move));
    }
}

TEST_F(Motion, SpeedTurnsTheDistanceIntoADuration) {
    struct Case {
        TweenKind kind;
        TweenAxis axis;
        Vector3 to;
        float speed;
        int frames;  // expected length
    };
    const Case cases[] = {
        {TweenKind::Scale, TweenAxis::X, {0.98f, 0, 0}, 0.1f, 12},  // 0.02 at 0.1 per second
        {TweenKind::Move, TweenAxis::All, {3, 4, 0}, 5, 60},        // 5 units at 5 per second
        {TweenKind::Rotate, TweenAxis::Z, {0, 0, -90}, 45, 120},    // 90 degrees at 45 per second
    };
    for (const Case& c : cases) {
        GameObject& box = make();
        tweens.request({.target = &box,
                        .kind = c.kind,
                        .axis = c.axis,
                        .to = c.to,
                        .duration = 99,
                        .options = {.speed = c.speed}});
        stage.frames(c.frames - 1);
        EXPECT_TRUE(tweens.isRunning(box, c.kind)) << int(c.kind);
        stage.frames(1);
        EXPECT_FALSE(tweens.isRunning(box, c.kind)) << int(c.kind);
    }
}

TEST_F(Motion, DelayedTweenTakesItsStartAndSpeedWhenItBegins) {
    GameObject& box = make();
    tween::moveX(box, 0, 1, tween::Local, {.delay = 0.5f});
    GameObject& fast = make();
    tween::moveX(fast, 0, 0, tween::Local, {.speed = 2, .delay = 0.5f});

    seconds(0.25);
    box.transform().setLocalPosition({4, 0, 0});   // moved by the game during the delay
    fast.transform().setLocalPosition({4, 0, 0});  // 4 units at 2 per second: 2 s, not 0
    seconds(0.25);
    EXPECT_NEAR(at(box).x, 4, 1e-5f);

    seconds(0.5);
    EXPECT_NEAR(at(box).x, 2, 1e-4f);
    EXPECT_NEAR(at(fast).x, 3, 1e-4f);
    seconds(1.5);
    EXPECT_EQ(at(fast).x, 0.0f);
}

TEST_F(Motion, TimeScaleZeroFreezesTweensAndTheirDelays) {
    GameObject& box = make();
    GameObject& late = make();
    tween::moveY(box, 1, 1, tween::Local);
    tween::moveY(late, 1, 1, tween::Local, {.delay = 0.5f});
    seconds(0.5);

    stage.runtime().setTimeScale(0);
    seconds(5);
    EXPECT_NEAR(at(box).y, 0.5f, 1e-5f);
    EXPECT_NEAR(at(late).y, 0, 1e-5f);

    stage.runtime().setTimeScale(1);
    seconds(0.5);
    EXPECT_EQ(at(box).y, 1.0f);
    EXPECT_NEAR(at(late).y, 0.5f, 1e-5f);
}

TEST_F(Motion, LocalAndWorldSpaceUnderAMovingParent) {
    GameObject& parent = make({0, 10, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& world = parent.createChild("World");
    GameObject& local = parent.createChild("Local");
    world.transform().setLocalPosition({1, 0, 0});
    local.transform().setLocalPosition({1, 0, 0});

    tween::moveY(world, 4, 1, tween::World);
    tween::moveY(local, 4, 1, tween::Local);
    seconds(0.5);
    parent.transform().setLocalPosition({0, 20, 0});
    seconds(0.5);

    EXPECT_NEAR(world.transform().position().y, 4, 1e-4f);
    EXPECT_NEAR(world.transform().position().x, 2, 1e-4f);  // x untouched, in the parent's scale
    EXPECT_EQ(at(local), Vector3(1, 4, 0));
    EXPECT_NEAR(local.transform().position().y, 28, 1e-4f);
}

TEST_F(Motion, RotationsTakeTheAngleAsGiven) {
    GameObject& logo = make();
    tween::rotateZ(logo, 1080, 1.2f);  // three turns, not the short way to 0
    seconds(0.3);
    expectSameTurn(logo.transform().rotation(), engine::eulerToQuaternion({0, 0, 270}));
    seconds(0.9);
    expectSameTurn(logo.transform().rotation(), Quaternion(1, 0, 0, 0));

    // Sent back half way through a spin, it unwinds from 540, not from the 180 it reads as.
    GameObject& spinner = make();
    tween::rotateZ(spinner, 1080, 1.2f);
    seconds(0.6);
    tween::rotateZ(spinner, 0, 1.2f);
    seconds(0.3);
    expectSameTurn(spinner.transform().rotation(), engine::eulerToQuaternion({0, 0, 45}));

    // 5 to -5 swings through 0 rather than round through 180.
    GameObject& rocker = make();
    rocker.transform().setEulerAngles({0, 0, 5});
    tween::rotateZ(rocker, -5, 1);
    seconds(0.5);
    expectSameTurn(rocker.transform().rotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(Motion, TurningAboutXPastNinetyKeepsTheOtherAngles) {
    GameObject& wheel = make();
    wheel.transform().setLocalEulerAngles({0, 30, 10});
    tween::rotateX(wheel, -1080, 3, tween::Local, {.loop = TweenLoop::Restart});
    for (int step = 1; step <= 6; ++step) {
        seconds(0.2);  // 72 degrees a step, through 90 and 180 and past a full turn
        const float x = -72.0f * static_cast<float>(step);
        expectSameTurn(wheel.transform().localRotation(), engine::eulerToQuaternion({x, 30, 10}));
    }
}

TEST_F(Motion, InactiveObjectsKeepTheirTweensGoing) {
    GameObject& panel = make({0, 20, 0});
    tween::moveY(panel, 0, 1, tween::Local);
    panel.setActive(false);
    seconds(1);
    panel.setActive(true);
    EXPECT_EQ(at(panel).y, 0.0f);
}

}  // namespace
