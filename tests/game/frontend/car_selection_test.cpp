/*
 * Drives the vehicle selection screen through a small scene of three cars with locks. The saved
 * count decides on entry which locks are hidden and which cars can be picked; picking an open car
 * stores its number and changes scene. A test must save the count before entering, because entry
 * is when the locks are set.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "game/frontend/car_selection.h"
#include "game/state/progress_keys.h"
#include "tests/game/frontend/frontend_stage.h"

namespace {

using firebell::carSelection;
namespace keys = firebell::keys;

constexpr const char* kCars = R"({ "objects": [
  { "name": "Cars", "components": [ { "type": "carSelection" } ] },
  { "name": "car1", "children": [ { "name": "lock1" } ] },
  { "name": "car2", "children": [ { "name": "lock2" } ] },
  { "name": "car3", "children": [ { "name": "lock3" } ] }
] })";

class VehicleScreen : public ::testing::Test {
  protected:
    void enter() {
        stage.useContent();
        ASSERT_TRUE(stage.load(kCars));
        // One frame lets the screen's components start and apply the saved count.
        stage.frames(1);
    }
    carSelection& screen() { return *stage.at("Cars").getComponent<carSelection>(); }

    firebell::testing::FrontendStage stage;
};

TEST_F(VehicleScreen, EntryOpensTheUnlockedVehicles) {
    struct Case {
        int cars;
        int open;
    };
    // No saved progress still opens the first vehicle, and a huge count opens just the three that
    // exist. With 2, only lock3 is shown.
    for (Case c : {Case{0, 1}, Case{2, 2}, Case{1'000'000, 3}}) {
        stage.save(keys::Cars, c.cars);
        enter();
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(stage.shown("car" + std::to_string(i) + "/lock" + std::to_string(i)),
                      i > c.open)
                << "Cars " << c.cars << ", vehicle " << i;
    }
    // The limit applies to the screen alone; the saved number is not written back.
    EXPECT_EQ(stage.saved(keys::Cars), 1'000'000);
}

TEST_F(VehicleScreen, AVehicleAboveTheUnlockedCountIsIgnored) {
    stage.save(keys::Cars, 2);
    enter();
    screen().selectCar(3);
    stage.frames(1);
    // The refused choice leaves the earlier vehicle number in place.
    EXPECT_EQ(stage.game().carNum, 1);
    EXPECT_EQ(stage.sceneIndex(), -1) << "still the vehicle screen";

    screen().selectCar(2);
    stage.frames(1);
    EXPECT_EQ(stage.game().carNum, 2);
    EXPECT_EQ(stage.sceneIndex(), 2);
}

TEST_F(VehicleScreen, TheBackKeyGoesToTheMainMenuByName) {
    enter();
    stage.input().press("Escape");
    stage.frames(2);
    EXPECT_EQ(stage.scenes().activeScene().name(), "1MainMenu");
}

}  // namespace
