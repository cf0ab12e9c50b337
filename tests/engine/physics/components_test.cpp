// The components as scenes and copies see them, and colliders changing owner at run time.
#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PhysicsTest, CopiesKeepEveryEditorValue) {
    GameObject& original = stage.create("Crate");
    auto& box = original.addComponent<BoxCollider>();
    box.setSize({1, 2, 3});
    box.setCenter({0, 1, 0});
    box.setTrigger(true);
    auto& capsule = original.addComponent<CapsuleCollider>();
    capsule.setRadius(0.25f);
    capsule.setHeight(3);
    capsule.setDirection(Axis::Z);
    original.addComponent<SphereCollider>().setRadius(2);
    auto& rb = original.addComponent<Rigidbody>();
    rb.setMass(7);
    rb.setDrag(0.5f);
    rb.setAngularDrag(0.2f);
    rb.setUseGravity(false);
    rb.setKinematic(true);

    GameObject& copy = stage.runtime().instantiate(original);
    const auto& b = *copy.getComponent<BoxCollider>();
    EXPECT_EQ(b.size(), Vector3(1, 2, 3));
    EXPECT_EQ(b.center(), Vector3(0, 1, 0));
    EXPECT_TRUE(b.isTrigger());
    const auto& c = *copy.getComponent<CapsuleCollider>();
    EXPECT_EQ(c.radius(), 0.25f);
    EXPECT_EQ(c.height(), 3.0f);
    EXPECT_EQ(c.direction(), Axis::Z);
    EXPECT_EQ(copy.getComponent<SphereCollider>()->radius(), 2.0f);
    const auto& r = *copy.getComponent<Rigidbody>();
    EXPECT_EQ(r.mass(), 7.0f);
    EXPECT_EQ(r.drag(), 0.5f);
    EXPECT_EQ(r.angularDrag(), 0.2f);
    EXPECT_FALSE(r.useGravity());
    EXPECT_TRUE(r.isKinematic());
}

TEST_F(PhysicsTest, ColliderJoinsABodyAddedLaterAndLeavesItWhenItGoes) {
    box("Zone", {0, 0, 0}, Vector3(2), true);
    GameObject& crate = box("Crate", {0, 0, 0});
    step();
    EXPECT_THAT(take(), IsEmpty());  // still static
    Rigidbody& rb = addBody(crate, Body::Kinematic);
    EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), &rb);
    step();
    EXPECT_THAT(take(), ElementsAre("Zone trigger enter Crate", "Crate trigger enter Zone"));
    // Without its body the crate is static again: the pair no longer reports, so it ends.
    rb.setEnabled(false);
    EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), nullptr);
    step();
    EXPECT_THAT(take(), ElementsAre("Zone trigger exit Crate", "Crate trigger exit Zone"));
    // A body on the parent takes the crate in the same way.
    GameObject& truck = stage.create("Truck");
    crate.transform().setParent(&truck.transform());
    addBody(truck, Body::Kinematic);
    step();
    EXPECT_THAT(take(), ElementsAre("Zone trigger enter Crate", "Crate trigger enter Zone"));
}

TEST(PhysicsInstall, TakesInWhatIsAlreadyRunningAndInstallsOnce) {
    Runtime runtime;  // bare: the stage would install physics before anything exists
    std::vector<std::string> journal;
    for (const char* name : {"Zone", "Mover"}) {
        GameObject& o = runtime.createObject(name);
        o.addComponent<SphereCollider>().setTrigger(std::string(name) == "Zone");
        o.addComponent<ContactJournal>().journal = &journal;
    }
    runtime.find("Mover")->addComponent<Rigidbody>().setKinematic(true);
    Physics& physics = installPhysics(runtime);
    EXPECT_EQ(&installPhysics(runtime), &physics);
    runtime.frame(0.02);
    EXPECT_THAT(journal, ElementsAre("Zone trigger enter Mover", "Mover trigger enter Zone"));
}

TEST_F(PhysicsTest, ALoadedSceneReportsWhatOverlapsOnceOnItsFirstStep) {
    // The first pair search runs while the scene is set up; it must neither report nor hide
    // what already overlaps.
    ASSERT_TRUE(stage.load(R"({ "objects": [
        { "name": "Zone", "components": [ { "type": "BoxCollider", "isTrigger": true,
                                            "size": [2, 2, 2] } ] },
        { "name": "Mover", "components": [ { "type": "BoxCollider" },
                                           { "type": "Rigidbody", "isKinematic": true } ] } ] })"));
    listen(*stage.find("Zone"));
    listen(*stage.find("Mover"));
    EXPECT_THAT(take(), IsEmpty());
    step();
    EXPECT_THAT(take(), ElementsAre("Zone trigger enter Mover", "Mover trigger enter Zone"));
    step();
    EXPECT_THAT(take(), ElementsAre("Zone trigger stay Mover", "Mover trigger stay Zone"));
}

}  // namespace
}  // namespace engine::testing
