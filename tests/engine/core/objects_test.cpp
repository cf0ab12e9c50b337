/*
 * Adds a counting component to a stage object and checks that three frames give it exactly three
 * updates, so the counter tells missed and doubled calls apart.
 */
#include <gmock/gmock.h>

#include "engine/reflect/describe.h"
#include "engine/testing/stage.h"

namespace {

using engine::testing::Stage;

class Probe : public engine::Behaviour {
    FIREBELL_TYPE(Probe)
public:
    int updates = 0;
    void update() override { ++updates; }
};
void Probe::describe(engine::Describe<Probe>& d) { d.field("updates", &Probe::updates); }
FIREBELL_COMPONENT(Probe)

TEST(Objects, SmokeUpdates) {
    Stage stage;
    auto& o = stage.create("A");
    auto& p = o.addComponent<Probe>();
    stage.frames(3);
    EXPECT_EQ(p.updates, 3);
}

}  // namespace
