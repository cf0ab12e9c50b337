// A trigger contact held by hand (stage.stay, the scenario's `trigger stay`): one enter, a stay
// after each step of its seconds, one exit, and no exit for a pair whose object went away.
#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Far apart: whatever is heard comes from the held contact, not from the geometry.
class HeldContact : public PhysicsTest {
  protected:
    GameObject& zone = box("Zone", Vector3(0, 0, 0), Vector3(1), true);
    GameObject& mover = sphere("Mover", Vector3(50, 0, 0), 0.5f, false, Body::Kinematic);
};

TEST_F(HeldContact, StaysEveryStepOfItsSecondsThenExits) {
    stage.stay(&mover, &zone, 0.06);  // three steps of 0.02 s
    EXPECT_THAT(take(), ElementsAre("Mover trigger enter Zone", "Zone trigger enter Mover"));
    step(2);
    EXPECT_THAT(take(), ElementsAre("Mover trigger stay Zone", "Zone trigger stay Mover",
                                    "Mover trigger stay Zone", "Zone trigger stay Mover"));
    step(1);
    EXPECT_THAT(take(), ElementsAre("Mover trigger stay Zone", "Zone trigger stay Mover",
                                    "Mover trigger exit Zone", "Zone trigger exit Mover"));
    step(3);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(HeldContact, WaitsWhileTheGameIsPaused) {
    stage.stay(&mover, &zone, 0.02);
    take();
    stage.runtime().setTimeScale(0);
    step(5);
    EXPECT_THAT(take(), IsEmpty()) << "no step, no stay and no exit";
    stage.runtime().setTimeScale(1);
    step(1);
    EXPECT_THAT(take(), ElementsAre("Mover trigger stay Zone", "Zone trigger stay Mover",
                                    "Mover trigger exit Zone", "Zone trigger exit Mover"));
}

TEST_F(HeldContact, EndsWithoutAnExitWhenAnObjectIsSwitchedOff) {
    stage.stay(&mover, &zone, 1);
    step(1);
    take();
    mover.setActive(false);
    step(60);
    mover.setActive(true);
    step(1);
    EXPECT_THAT(take(), IsEmpty());
}

}  // namespace
}  // namespace engine::testing
