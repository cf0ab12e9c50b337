// The station's train cycle: the display's countdown, the arrival whose animation opens the
// doors, the dwell, and the departure with or without the player aboard.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/gui.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "game/station/camera_shake.h"
#include "tests/game/station/station_stage.h"

namespace {

using firebell::CameraShake;
using firebell::Train1;
using firebell::testing::StationStage;
using ::testing::Contains;

std::string clipOf(const engine::AudioSource& source) {
    return source.clip ? source.clip->name() : "none";
}

// Finds a label by its exact text, or gives null. The pointer leads into the GUI's own list, so
// use it before running another frame.
const engine::GuiLabel* labelWith(StationStage& s, const std::string& text) {
    const auto& labels = s.runtime().gui().labels();
    auto it = std::ranges::find(labels, text, &engine::GuiLabel::text);
    return it == labels.end() ? nullptr : &*it;
}

// Null until a departure with the player aboard adds the shake to the camera, so null also serves
// as the check that no shake has begun.
CameraShake* cameraShake(StationStage& s) {
    return s.find("MainCamera")->getComponent<CameraShake>();
}

// Counts how often the present train's animator was given the trigger. The count adds up over
// cycles, so a second launch reads 2.
int triggered(StationStage& s, const char* trigger) {
    return s.train().anim->triggerCount(trigger);
}

TEST(StationDisplay, CountsDownOnceAndCallsTheTrain) {
    struct Case {
        const char* label;
        float delay;
        double calledAfter;  // seconds until the train is called
    };
    // A countdown of 0 or less has nothing to divide by: the train comes on the first step.
    const std::vector<Case> cases = {
        {"ten seconds", 10, 9.9}, {"none", 0, 0.02}, {"negative", -3, 0.02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StationStage s;
        // Building the stage loads the scene but runs no frame, so the delay can still be changed
        // before the countdown begins.
        s.timer().delay = c.delay;
        // The bar counts as empty at 0.01, so a 10 s countdown ends after 10 * 0.99 = 9.9 s.
        // Halfway there, at 4.95 s, the fill is about 0.505, inside the tolerance around 0.5.
        s.runTo(c.calledAfter / 2);
        if (c.delay > 0) {
            EXPECT_NEAR(s.timer().bar->fillAmount(), 0.5, 0.03)
                << "the bar is filled once, then drains";
            EXPECT_EQ(s.timer().text->text, "Next demo train");
            EXPECT_TRUE(s.timer().starting);
        }
        s.runTo(c.calledAfter + 0.05);
        EXPECT_FALSE(s.timer().starting);
        // Exactly 0, not the small remainder at which the countdown ended.
        EXPECT_EQ(s.timer().bar->fillAmount(), 0);
        EXPECT_EQ(s.timer().text->text, "Train arriving shortly");
        EXPECT_TRUE(s.pa().isPlaying());
        EXPECT_EQ(clipOf(s.pa()), "arriving");
        EXPECT_FALSE(s.trainShown()) << "20 s of approach sound come first";
    }
}

TEST(StationDisplay, WithoutATrainOrABarSaysSoAndWaits) {
    firebell::testing::GameStage s;
    ASSERT_TRUE(s.load(
        R"({"objects": [{"name": "Display", "components": [{"type": "Timer", "delay": 1}]}]})"));
    // Three seconds are well past the 1 s delay. Without a train or a bar the countdown never
    // completes, so starting stays true, and each fault is logged once however many steps meet it.
    s.advance(3);
    EXPECT_EQ(std::vector<std::string>(s.log().begin(), s.log().end()),
              (std::vector<std::string>{"Timer: no Train1 in the scene",
                                        "Timer: no bar to count down on"}));
    EXPECT_TRUE(s.path("Display")->getComponent<firebell::Timer>()->starting);
}

TEST(TrainArrival, ShowsTheTrainAfterTheApproachAndOpensTheDoorsByItsAnimation) {
    StationStage s;
    EXPECT_FALSE(s.trainShown());
    EXPECT_FALSE(s.find("Train/Lamp")->getComponent<engine::Light>()->enabled());
    // starting turns false at the moment the train is called, which is the zero point for the 20 s
    // approach measured below.
    ASSERT_TRUE(s.runUntil([&] { return !s.timer().starting; }));
    const double called = s.now();
    s.runTo(called + 19.9);
    EXPECT_FALSE(s.trainShown());
    s.runTo(called + 20.1);
    EXPECT_TRUE(s.trainShown());
    EXPECT_TRUE(s.find("Train/Lamp")->getComponent<engine::Light>()->enabled());
    EXPECT_EQ(triggered(s, "LaunchTrain"), 1);
    EXPECT_FALSE(s.train().trainStopped) << "the doors wait for the arrival animation";

    // trainStopped becomes true through the OpenDoors event of the arrival animation, not through
    // a timer, so the test waits for it instead of running to a fixed time.
    ASSERT_TRUE(s.arrive());
    const auto& events = s.train().anim->events();
    EXPECT_THAT(std::vector<std::string>(events.begin(), events.end()), Contains("OpenDoors"));
    EXPECT_TRUE(s.doors().doorsMoving);
    EXPECT_EQ(s.timer().text->text, "Train arriving shortly") << "updated on the next step";
    // The display notices the stopped train in its own step, which is why its text lags behind the
    // doors.
    s.frames(2);
    EXPECT_EQ(s.timer().text->text, "Leaving station");
}

TEST(TrainDoors, SlideApartAndSnapToTheirTargetsAfterThreeSeconds) {
    StationStage s;
    const engine::Vector3 left0 = s.find("Train/LeftLeaf")->transform().position();
    const engine::Vector3 right0 = s.find("Train/RightLeaf")->transform().position();
    ASSERT_TRUE(s.arrive());
    const double opened = s.now();
    // The leaves part along z, the left one by -0.8 and the right one by +0.8, measured from their
    // closed positions saved before the arrival.
    const engine::Vector3 leftOpen = left0 - engine::Vector3(0, 0, 0.8f);
    const engine::Vector3 rightOpen = right0 + engine::Vector3(0, 0, 0.8f);
    EXPECT_LT(engine::distance(s.doors().leftDoors[0]->targetValue, leftOpen), 1e-4);
    EXPECT_LT(engine::distance(s.doors().rightDoors[0]->targetValue, rightOpen), 1e-4);

    s.runTo(opened + 1);
    // After 1 s the leaf has to be visibly under way but short of its 0.8 target. Together with
    // the exact match just after 3 s, this tells a slide with a final snap from a plain jump.
    const float slid = engine::distance(s.find("Train/RightLeaf")->transform().position(), right0);
    EXPECT_GT(slid, 0.1f);
    EXPECT_LT(slid, 0.8f);
    s.runTo(opened + 3.05);
    EXPECT_LT(engine::distance(s.find("Train/LeftLeaf")->transform().position(), leftOpen), 1e-4);
    EXPECT_LT(engine::distance(s.find("Train/RightLeaf")->transform().position(), rightOpen), 1e-4);
}

TEST(TrainDoors, BoardingWhileTheySlideStopsThemWhereTheyAreUntilTheSnap) {
    StationStage s;
    ASSERT_TRUE(s.arrive());
    const double opened = s.now();
    // Saved before boarding, so the last check compares against the target set when the doors
    // began to open.
    const engine::Vector3 target = s.doors().rightDoors[0]->targetValue;
    s.runTo(opened + 1);
    s.enter(&s.player(), s.find("Train"));
    EXPECT_FALSE(s.doors().doorsMoving);
    const engine::Vector3 held = s.find("Train/RightLeaf")->transform().position();
    s.runTo(opened + 2.9);
    // Nearly two seconds without movement: boarding stops the slide, but the snap at 3 s still
    // happens and carries the leaf to its target.
    EXPECT_LT(engine::distance(s.find("Train/RightLeaf")->transform().position(), held), 1e-5);
    s.runTo(opened + 3.05);
    EXPECT_LT(engine::distance(s.find("Train/RightLeaf")->transform().position(), target), 1e-4);
}

TEST(TrainBoarding, OnlyThePlayerRidesAndHearsTheTrainFromInside) {
    StationStage s;
    ASSERT_TRUE(s.arrive());
    engine::GameObject& train = *s.find("Train");

    // The rock goes first, while nobody is aboard, so a missing check for the player would show in
    // playerInside and in the rock's parent.
    s.enter(s.find("Rock"), &train);
    EXPECT_FALSE(s.train().playerInside);
    EXPECT_EQ(s.find("Rock")->parent(), nullptr);

    s.enter(&s.player(), &train);
    EXPECT_TRUE(s.train().playerInside);
    // Parenting the player to the train is what carries them along when it moves.
    EXPECT_EQ(s.player().parent(), &train);
    // Aboard, the platform speaker drops to 0.4 and the train's own source plays at full volume
    // with a spatial blend of 0, which makes it independent of distance. Leaving gives 0.9, 0.6
    // and a blend of 1.
    EXPECT_FLOAT_EQ(s.pa().volume(), 0.4f);
    EXPECT_FLOAT_EQ(s.inside().volume(), 1);
    EXPECT_FLOAT_EQ(s.inside().spatialBlend(), 0);
    s.frames(1);
    const engine::GuiLabel* warning =
        labelWith(s, "If you remain inside the train, the level will be reloaded");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->rect, (engine::Rect{50, 720 - 50, 300, 45}));
    EXPECT_EQ(warning->fontSize, 22);

    s.exit(&s.player(), &train);
    EXPECT_FALSE(s.train().playerInside);
    EXPECT_EQ(s.player().parent(), nullptr);
    EXPECT_FLOAT_EQ(s.pa().volume(), 0.9f);
    EXPECT_FLOAT_EQ(s.inside().volume(), 0.6f);
    EXPECT_FLOAT_EQ(s.inside().spatialBlend(), 1);
    // Labels are renewed when a frame runs, so the warning can only be seen to go after one.
    s.frames(1);
    EXPECT_EQ(labelWith(s, "If you remain inside the train, the level will be reloaded"), nullptr);
}

TEST(TrainDwell, AnnouncesSixSecondsInThenLeavesAfterTwenty) {
    StationStage s;
    ASSERT_TRUE(s.arrive());
    const double stopped = s.now();
    s.runTo(stopped + 5.9);
    // Checked on both sides of the 6 s mark, so an announcement that comes early fails as well as
    // one that comes late.
    EXPECT_FALSE(s.inside().isPlaying());
    s.runTo(stopped + 6.1);
    EXPECT_TRUE(s.inside().isPlaying());
    EXPECT_EQ(clipOf(s.inside()), "insideAnnouncement");
    EXPECT_FLOAT_EQ(s.inside().spatialBlend(), 1) << "heard from the platform";
    EXPECT_EQ(s.timer().bar->color, (engine::Color{1, 0.92f, 0.016f, 1}))
        << "yellow at the platform";
    const double left = s.depart();
    // The 20 s dwell ends when the bar falls to 0.01, that is after 20 * 0.99 = 19.8 s.
    EXPECT_NEAR(left - stopped, 19.8, 0.05) << "the bar counts as empty at 0.01";
    EXPECT_TRUE(s.timer().starting) << "the next countdown runs from the departure";
    s.runTo(left + 0.1);
    EXPECT_EQ(s.timer().bar->color, (engine::Color{0.2f, 0.85f, 0.3f, 1}))
        << "the next countdown shows in the bar's own colour again";
}

// Timed from the departure: the platform speaker drops at once, by 3 s the departing sound plays
// and the doors have stopped, at 4 s the train pulls out and the shake begins, and at 24 s the
// scene is reloaded. The checks sit just before and after the last two moments.
TEST(TrainDeparture, WithThePlayerAboardShakesTheCameraAndReloadsTheStation) {
    StationStage s;
    ASSERT_TRUE(s.arrive());
    s.enter(&s.player(), s.find("Train"));
    // A reference turns false once its object is destroyed. s.train() cannot show the reload,
    // since it would simply find the new train.
    engine::Ref<Train1> first(&s.train());
    const double left = s.depart();
    EXPECT_FLOAT_EQ(s.pa().volume(), 0.2f);

    s.runTo(left + 3.05);
    EXPECT_EQ(clipOf(s.inside()), "departing");
    EXPECT_FALSE(s.doors().doorsMoving);
    s.runTo(left + 3.9);
    EXPECT_EQ(cameraShake(s), nullptr);
    EXPECT_EQ(triggered(s, "depart"), 0);
    s.runTo(left + 4.1);
    EXPECT_EQ(triggered(s, "depart"), 1);
    EXPECT_EQ(clipOf(s.pa()), "ambience");
    ASSERT_NE(cameraShake(s), nullptr);
    EXPECT_TRUE(cameraShake(s)->enabled());
    EXPECT_FLOAT_EQ(cameraShake(s)->shakeAmount, 0.01f);
    // The shake may move the camera by at most shakeAmount from its resting place at (0, 5, -10).
    // The extra 1e-5 allows for float rounding.
    EXPECT_LE(engine::distance(s.find("MainCamera")->transform().localPosition(), {0, 5, -10}),
              0.01f + 1e-5f);

    s.runTo(left + 23.9);
    EXPECT_TRUE(first);
    s.runTo(left + 24.1);
    EXPECT_FALSE(first) << "the station was built again";
    EXPECT_EQ(s.scenes().activeScene().name(), "demo");
    // These read the newly built train, which starts empty and hidden again.
    EXPECT_FALSE(s.train().playerInside);
    EXPECT_FALSE(s.trainShown());
}

TEST(TrainDeparture, WithoutThePlayerHidesAndResetsTheTrain) {
    StationStage s;
    ASSERT_TRUE(s.arrive());
    // Boards and leaves again before the departure, so the test also covers that leaving cancels
    // the shake and the reload.
    s.enter(&s.player(), s.find("Train"));
    s.exit(&s.player(), s.find("Train"));
    engine::Ref<Train1> first(&s.train());
    const double left = s.depart();
    EXPECT_FLOAT_EQ(s.pa().volume(), 0.9f);

    // With nobody aboard, the train stays visible until 34 s after the departure and is then
    // hidden and reset in the same scene, so first has to remain valid.
    s.runTo(left + 33.9);
    EXPECT_TRUE(s.trainShown());
    EXPECT_EQ(triggered(s, "reset"), 0);
    s.runTo(left + 34.1);
    EXPECT_FALSE(s.trainShown());
    EXPECT_FALSE(s.find("Train/Lamp")->getComponent<engine::Light>()->enabled());
    EXPECT_EQ(triggered(s, "reset"), 1);
    EXPECT_FLOAT_EQ(s.pa().volume(), 1);
    EXPECT_EQ(cameraShake(s), nullptr);
    EXPECT_TRUE(first) << "no reload";
}

TEST(TrainDeparture, AShortCountdownKeepsTheNextTrainBackUntilTheLastIsReset) {
    StationStage s;
    // With a 5 s countdown the next train is called about 4.95 s after the departure. Its 20 s
    // approach would end near 25 s, while the last train is not reset until 34 s, so the second
    // launch has to wait.
    s.timer().delay = 5;
    ASSERT_TRUE(s.arrive());
    const double left = s.depart();

    s.runTo(left + 5.1);
    EXPECT_EQ(clipOf(s.pa()), "arriving") << "the next train is heard coming already";
    s.runTo(left + 33.9);
    EXPECT_EQ(triggered(s, "LaunchTrain"), 1);
    EXPECT_TRUE(s.trainShown()) << "still the train that left";
    // The reset and the delayed launch both fall between 33.9 s and 34.2 s. The launch must follow
    // the reset, or the reset would hide the new train.
    s.runTo(left + 34.2);
    EXPECT_EQ(triggered(s, "reset"), 1);
    EXPECT_EQ(triggered(s, "LaunchTrain"), 2);
    EXPECT_TRUE(s.trainShown());

    // A second full arrival shows that the reset left the animator able to play it again and open
    // the doors.
    ASSERT_TRUE(s.arrive());
    EXPECT_EQ(s.train().anim->currentState(), "Stopped");
    EXPECT_TRUE(s.doors().doorsMoving);
}

TEST(AnnouncementZone, HushesTheAmbienceAndLetsGoOnlyOfWhatItCarries) {
    StationStage s;
    engine::GameObject& zone = *s.find("Zone");
    // Only the passenger counts: a rock rolling through is neither announced to nor carried.
    engine::GameObject& rock = *s.find("Rock");
    s.enter(&rock, &zone);
    EXPECT_FLOAT_EQ(s.pa().volume(), 1);
    EXPECT_EQ(rock.parent(), nullptr);
    EXPECT_TRUE(engine::Audio::of(s.runtime()).oneShots().empty());
    s.exit(&rock, &zone);

    // Puts the player at a known place, where the announcement is then expected to sound.
    s.player().transform().setPosition({0, 0, -30});
    s.enter(&s.player(), &zone);
    EXPECT_FLOAT_EQ(s.pa().volume(), 0.1f);
    EXPECT_EQ(s.player().parent(), &zone);
    const auto& shots = engine::Audio::of(s.runtime()).oneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.back().clip->name(), "zoneAnnouncement");
    EXPECT_LT(engine::distance(shots.back().position, {0, 0, -30}), 1e-4);

    // Straight from the zone into the train: the zone's exit comes after the train's enter.
    s.enter(&s.player(), s.find("Train"));
    // The zone may only clear the parent while it is itself the parent. If it did so regardless,
    // this late exit would take the player off the train they have just boarded.
    s.exit(&s.player(), &zone);
    // The zone's exit restores full volume even though the train's enter came first, so the
    // ambience ends at 1 and not at the 0.4 set by boarding.
    EXPECT_FLOAT_EQ(s.pa().volume(), 1);
    EXPECT_EQ(s.player().parent(), s.find("Train")) << "the train still carries the player";
}

}  // namespace
