// Sequences waiting for "the next physics step": whichever moment of the frame they start waiting
// at, at least one simulation runs before they go on.
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/flow/routine.h"
#include "engine/reflect/describe.h"
#include "physics_fixture.h"

namespace engine::testing {

/// Waits for one physics step when asked, and notes the step count before and after.
class StepWaiter : public Behaviour {
    FIREBELL_TYPE(StepWaiter)
  public:
    std::vector<std::string>* journal = nullptr;
    bool waitInFixedUpdate = false;

    void fixedUpdate() override {
        if (std::exchange(waitInFixedUpdate, false)) startRoutine(waitOneStep("fixedUpdate"));
    }
    void onTriggerEnter(Collider&) override { startRoutine(waitOneStep("contact")); }
    void waitFromUpdate() { startRoutine(waitOneStep("update")); }

  private:
    Routine waitOneStep(std::string from) {
        const long before = runtime().time().physicsSteps;
        co_await nextPhysicsStep();
        journal->push_back(from + " +" + std::to_string(runtime().time().physicsSteps - before));
    }
};

void StepWaiter::describe(Describe<StepWaiter>&) {}
FIREBELL_COMPONENT(StepWaiter)

namespace {

using ::testing::ElementsAre;

TEST_F(PhysicsTest, AWaitForTheNextStepAlwaysSeesASimulation) {
    box("Zone", {0, 0, 0}, Vector3(2), true);
    GameObject& mover = box("Mover", {0, 0, 0}, Vector3(1), false, Body::Kinematic);
    std::vector<std::string> waits;
    auto& waiter = mover.addComponent<StepWaiter>();
    waiter.journal = &waits;

    // From a contact hook (after the simulation of its step): the following step's end.
    step();
    EXPECT_THAT(std::exchange(waits, {}), ElementsAre());
    step();
    EXPECT_THAT(std::exchange(waits, {}), ElementsAre("contact +1"));

    // From fixedUpdate (before its step's simulation): the end of that same step.
    waiter.waitInFixedUpdate = true;
    step();
    EXPECT_THAT(std::exchange(waits, {}), ElementsAre("fixedUpdate +0"));

    // From outside the physics phase: the end of the next step.
    waiter.waitFromUpdate();
    step();
    EXPECT_THAT(std::exchange(waits, {}), ElementsAre("update +1"));
}

}  // namespace
}  // namespace engine::testing
