// The small level pieces that go with health and areas: the blinking blood overlay, the
// area-bound groups and the stand-alone countdown display.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/blood_img_transprency.h"
#include "game/level/environ_check.h"
#include "game/level/time_handler.h"
#include "game/state/progress_keys.h"
#include "tests/game/support/game_stage.h"

namespace {

using firebell::testing::GameStage;

const std::string kFixture = std::string(FIREBELL_LEVEL_FIXTURES) + "/../hazards.json";
constexpr int kFramesPerPulseStep = 12;  // 0.2 s

// The level number is stored before the scene loads, so whatever reads it during loading or in the
// first frame finds level 2. A failed load is recorded and construction goes on, because a fatal
// assertion cannot be used in a constructor. The one frame run here is already spent when a test
// body starts.
struct EffectsLevel : GameStage {
    EffectsLevel() {
        save(firebell::keys::levelCondiotions, 2);
        EXPECT_TRUE(loadFile(kFixture));
        frames(1);
    }
    engine::Image& blood() { return *path("HUD/blood")->getComponent<engine::Image>(); }
    firebell::bloodImgTransprency& overlay() {
        return *path("Overlay")->getComponent<firebell::bloodImgTransprency>();
    }
};

// Alpha steps through 0.8, 0.3 and 0, twelve frames each, so two pulses take 6 * 12 = 72 frames.
// The first 0.8 is expected before any frame has passed: starting the routine runs it up to its
// first wait at once.
TEST(BloodOverlay, PulsesUntilStoppedAndThenFinishesThePulseItIsIn) {
    EffectsLevel level;
    auto& overlay = level.overlay();
    overlay.startRoutine(firebell::bloodImgTransprency::startTranspaernt(&overlay));
    EXPECT_TRUE(level.blood().enabled());
    const std::vector<float> pulse = {0.8f, 0.3f, 0, 0.8f, 0.3f, 0};
    for (size_t step = 0; step < pulse.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_FLOAT_EQ(level.blood().color.a, pulse[step]);
        level.frames(kFramesPerPulseStep);
    }
    EXPECT_FLOAT_EQ(level.blood().color.a, 0.8f) << "a third pulse";

    level.frames(kFramesPerPulseStep);  // at 0.3
    // Set in mid-pulse, while alpha is 0.3. The flag takes effect between pulses, so the step to 0
    // still comes.
    overlay.stopCoroutine = true;
    level.frames(kFramesPerPulseStep);
    EXPECT_FLOAT_EQ(level.blood().color.a, 0) << "the pulse runs to its end";
    level.frames(kFramesPerPulseStep * 6);
    EXPECT_FLOAT_EQ(level.blood().color.a, 0) << "and no further pulse starts";
}

TEST(BloodOverlay, EndsWithTheOverlayComponent) {
    EffectsLevel level;
    auto& overlay = level.overlay();
    // The routine runs on Runner's component but works on Overlay's, so destroying Overlay leaves
    // its host alive and the routine must notice that its target is gone. Had it gone on, four
    // steps from 0.8 would show 0.3.
    level.create("Runner").addComponent<firebell::bloodImgTransprency>().startRoutine(
        firebell::bloodImgTransprency::startTranspaernt(&overlay));
    level.path("Overlay")->destroy();
    level.frames(kFramesPerPulseStep * 4);
    EXPECT_FLOAT_EQ(level.blood().color.a, 0.8f) << "stopped where it was, without a crash";
}

TEST(AreaSwitch, MirrorsTheChosenAreaWhileEnabled) {
    EffectsLevel level;
    auto guards = [&] {
        return std::vector<bool>{level.path("Guards/G1")->activeSelf(),
                                 level.path("Guards/G2")->activeSelf()};
    };
    EXPECT_EQ(guards(), (std::vector<bool>{false, false})) << "the classroom is hidden";
    level.path("Areas/Classroom")->setActive(true);
    level.frames(1);
    EXPECT_EQ(guards(), (std::vector<bool>{true, true}));
    level.path("Areas/Classroom")->setActive(false);
    level.path("Areas/Library")->setActive(true);
    level.frames(1);
    EXPECT_EQ(guards(), (std::vector<bool>{false, false}));

    // Switched off while Classroom is hidden, so the guards keep their last state, inactive, when
    // Classroom comes back.
    level.path("Guards")->getComponent<firebell::environCheck>()->setEnabled(false);
    level.path("Areas/Classroom")->setActive(true);
    level.frames(1);
    EXPECT_EQ(guards(), (std::vector<bool>{false, false})) << "a disabled switch does nothing";
}

TEST(Countdown, CountsDownFromFiftySecondsAndGoesOnPastZero) {
    EffectsLevel level;
    auto text = [&] { return level.path("Clock")->getComponent<engine::TextMesh>()->text; };
    EXPECT_EQ(text(), "0:49") << "the first frame";
    std::vector<std::string> shown = {text()};
    // 52 seconds of frames run past zero to about minus two. Only changed texts are kept, so
    // shown[k] is the text k seconds on. Below zero the minute is rounded down: -0.5 s is minute
    // -1 plus 59.5 s, hence -1:59.
    for (int frame = 0; frame < 60 * 52; ++frame) {
        level.frames(1);
        if (text() != shown.back()) shown.push_back(text());
    }
    ASSERT_GE(shown.size(), 52u);
    EXPECT_EQ(shown[1], "0:48");
    EXPECT_EQ(shown[49], "0:0");
    EXPECT_EQ(shown[50], "-1:59");
    EXPECT_EQ(shown[51], "-1:58");
}

}  // namespace
