// The on-screen drive pads: fingers held in their boxes press the throttle, brake and steer the
// vehicle of their control set, two thumbs at once; letting go lets go, and the keys still drive.
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/kits/drive_pad.h"
#include "engine/kits/vehicle_controller.h"
#include "engine/testing/stage.h"
#include "engine/ui/layout.h"

namespace engine::testing {
namespace {

class DrivePads : public ::testing::Test {
  protected:
    Stage stage;
    VehicleController* truck = nullptr;
    ThrottleButton* pedal = nullptr;

    void SetUp() override {
        ASSERT_TRUE(stage.load(R"({"objects": [
          {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Drive", "position": [5, -3, 0], "components": [{"type": "ThrottleButton"}],
             "children": [
              {"name": "left", "position": [-2.6, 0, 0], "scale": [0.09, 0.16, 1],
               "components": [{"type": "Image"}, {"type": "DrivePad", "role": "left"}]},
              {"name": "brake", "position": [-0.8, 0, 0], "scale": [0.09, 0.16, 1],
               "components": [{"type": "Image"}, {"type": "DrivePad", "role": "brake"}]},
              {"name": "throttle", "position": [1, 0, 0], "scale": [0.09, 0.16, 1],
               "components": [{"type": "Image"}, {"type": "DrivePad", "role": "throttle"}]}]}]},
          {"name": "Truck", "components": [{"type": "VehicleController", "throttle": "HUD/Drive"}]}
        ]})"));
        stage.frames(1);
        truck = stage.find("Truck")->getComponent<VehicleController>();
        pedal = stage.find("HUD/Drive")->getComponent<ThrottleButton>();
    }
    /// The centre of a pad's box on the screen, as the window draws it.
    Vector2 centre(const char* pad) {
        const GameObject* o = stage.find(std::string("HUD/Drive/") + pad);
        for (const UiElement& e : layoutUi(stage.runtime(), screenSize(stage.runtime().device())))
            if (&e.element->gameObject() == o)
                return {e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
        ADD_FAILURE() << "no box for " << pad;
        return {-1, -1};
    }
    bool held(const char* pad) {
        return stage.find(std::string("HUD/Drive/") + pad)->getComponent<DrivePad>()->held;
    }
};

TEST_F(DrivePads, TwoThumbsDriveAndSteerAndLettingGoLetsGo) {
    stage.input().beginTouch(0, centre("throttle"));
    stage.input().beginTouch(1, centre("left"));
    stage.frames(30);
    EXPECT_TRUE(held("throttle"));
    EXPECT_TRUE(pedal->pressed);
    EXPECT_FLOAT_EQ(truck->steering, -1);
    EXPECT_GT(truck->currentSpeed, 0);
    EXPECT_FALSE(held("brake"));

    // The steering thumb slides onto the brake.
    stage.input().moveTouch(1, centre("brake"));
    stage.frames(1);
    EXPECT_FLOAT_EQ(truck->steering, 0);
    EXPECT_TRUE(truck->brake);

    stage.input().endTouch(0);
    stage.input().endTouch(1);
    stage.frames(1);
    EXPECT_FALSE(pedal->pressed);
    EXPECT_FALSE(truck->brake);
    EXPECT_FALSE(held("throttle"));
}

TEST_F(DrivePads, AFingerOutsideThePadsAndTheKeysLeaveThemAlone) {
    stage.input().beginTouch(0, {5, 5});
    stage.frames(2);
    EXPECT_FALSE(held("throttle"));
    EXPECT_FALSE(pedal->pressed);
    // The keyboard's throttle is not released by pads nobody touches.
    stage.input().press("W");
    stage.frames(10);
    EXPECT_GT(truck->currentSpeed, 0);
}

// The arm buttons: a pad holding its own ThrottleButton, by a finger or by its key.
TEST(ArmPads, AFingerOrTheKeyHoldsTheArmButtonAndLettingGoLetsGo) {
    Stage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "up", "position": [-5, -3, 0], "scale": [0.09, 0.16, 1],
         "components": [{"type": "Image"}, {"type": "ThrottleButton"},
                        {"type": "DrivePad", "role": "hold", "key": "R"}]}]}
    ]})"));
    stage.frames(1);
    auto* button = stage.find("HUD/up")->getComponent<ThrottleButton>();
    Vector2 centre{-1, -1};
    for (const UiElement& e : layoutUi(stage.runtime(), screenSize(stage.runtime().device())))
        if (&e.element->gameObject() == stage.find("HUD/up"))
            centre = {e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};

    stage.input().press("R");
    stage.frames(2);
    EXPECT_TRUE(button->pressed);
    stage.input().release("R");
    stage.frames(1);
    EXPECT_FALSE(button->pressed);

    stage.input().beginTouch(0, centre);
    stage.frames(2);
    EXPECT_TRUE(button->pressed);
    stage.input().endTouch(0);
    stage.frames(1);
    EXPECT_FALSE(button->pressed);
}

}  // namespace
}  // namespace engine::testing
