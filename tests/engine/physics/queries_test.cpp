// Rays (tapping objects) and overlap tests.
#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A row of unit boxes on the x axis and a two-part body above it. Near spans x 4.5 to 5.5 and Far
// 9.5 to 10.5, so expected distances are centre minus 0.5. Moving a box here changes the numbers
// in the table and in the overlap tests.
class Queries : public PhysicsTest {
  protected:
    void SetUp() override {
        box("Ghost", {2, 0, 0}, Vector3(1), true);
        box("Near", {5, 0, 0});
        // Being alone on layer 3 lets the mask 1u << 3 pick out Far.
        box("Far", {10, 0, 0}).setLayer(3);
        GameObject& truck = stage.create("Truck");
        addBody(truck, Body::Kinematic);
        truck.transform().setPosition({0, 5, 0});
        for (auto [name, x] : {std::pair{"Front", 3.0f}, std::pair{"Back", -3.0f}}) {
            GameObject& part = truck.createChild(name);
            // Local to the truck at y = 5, so the parts sit at (3, 5, 0) and (-3, 5, 0) in the
            // world.
            part.transform().setLocalPosition({x, 0, 0});
            part.addComponent<BoxCollider>();
        }
        step();
    }

    std::vector<std::string> names(const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->gameObject().name());
        return out;
    }
};

// One row of the ray table. The direction need not have unit length, and the distance is ignored
// when no hit is expected.
struct Ray {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    uint32_t mask;
    QueryTriggers triggers;
    const char* hits;  // "" for none
    float distance;
};

class Rays : public Queries, public ::testing::WithParamInterface<Ray> {};

constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr auto kIgnore = QueryTriggers::Ignore;
constexpr auto kCollide = QueryTriggers::Collide;

TEST_P(Rays, HitTheNearestColliderThatQualifies) {
    const Ray& r = GetParam();
    const auto hit = physics.raycast(r.origin, r.direction, r.maxDistance, r.mask, r.triggers);
    if (std::string(r.hits).empty()) {
        // The message reads the hit, which is fine because gtest evaluates streamed text only when
        // the expectation fails, that is, when there is a hit.
        EXPECT_FALSE(hit) << hit->collider->gameObject().name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), r.hits);
    EXPECT_NEAR(hit->distance, r.distance, 1e-3f);
    // Distances count world units, not multiples of the direction. TriggerFirst passes {2, 0, 0}
    // and still expects 1.5, the face of Ghost, rather than 0.75.
    const Vector3 along = glm::normalize(r.direction);
    EXPECT_NEAR(glm::distance(hit->point, r.origin + along * r.distance), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(hit->normal, along), -1.0f, 1e-3f);  // faces are square to these rays
}

// TooShort stops at 4, before Near's face at 4.5, and ignores triggers because Ghost at 1.5 would
// otherwise be hit. StartsInside begins in the middle of Near, which is skipped, so the hit is Far
// at 9.5 - 5 = 4.5. A zero direction gives no hit instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(
        Ray{"TriggerFirst", {0, 0, 0}, {2, 0, 0}, kFar, kAllLayers, kCollide, "Ghost", 1.5f},
        Ray{"TriggersIgnored", {0, 0, 0}, {1, 0, 0}, kFar, kAllLayers, kIgnore, "Near", 4.5f},
        Ray{"LayerMasked", {0, 0, 0}, {1, 0, 0}, kFar, 1u << 3, kIgnore, "Far", 9.5f},
        Ray{"TooShort", {0, 0, 0}, {1, 0, 0}, 4, kAllLayers, kIgnore, "", 0},
        Ray{"WrongWay", {0, 0, 0}, {-1, 0, 0}, kFar, kAllLayers, kCollide, "", 0},
        Ray{"NoDirection", {0, 0, 0}, {0, 0, 0}, kFar, kAllLayers, kCollide, "", 0},
        Ray{"StartsInside", {5, 0, 0}, {1, 0, 0}, kFar, kAllLayers, kCollide, "Far", 4.5f},
        Ray{"BodyBackPart", {-10, 5, 0}, {1, 0, 0}, kFar, kAllLayers, kCollide, "Back", 6.5f},
        Ray{"BodyFrontPart", {10, 5, 0}, {-1, 0, 0}, kFar, kAllLayers, kCollide, "Front", 6.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The colliders sit on child objects while the Rigidbody is on Truck, so the hit has to report the
// body of the parent. The first ray passes at x = 0, in the gap between -2.5 and 2.5.
TEST_F(Queries, RayNamesTheBodyOfThePartItHits) {
    const auto hit = physics.raycast({0, 5, -10}, {0, 0, 1});
    EXPECT_FALSE(hit);  // between the parts
    const auto part = physics.raycast({3, 5, -10}, {0, 0, 1});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->rigidbody, stage.find("Truck")->getComponent<Rigidbody>());
}

TEST_F(Queries, RaySeesWhatMovedSinceTheLastStep) {
    // No step() follows the move, so the query itself has to notice the new position. Triggers are
    // ignored below because Ghost would otherwise be the nearest hit.
    stage.find("Near")->transform().setPosition({5, 20, 0});
    EXPECT_EQ(physics.raycast({0, 0, 0}, {1, 0, 0}, kFar, kAllLayers, kIgnore)
                  ->collider->gameObject()
                  .name(),
              "Far");
    EXPECT_EQ(physics.raycast({0, 20, 0}, {1, 0, 0})->collider->gameObject().name(), "Near");
    stage.find("Near")->getComponent<Collider>()->setEnabled(false);
    EXPECT_FALSE(physics.raycast({0, 20, 0}, {1, 0, 0}));
}

TEST_F(Queries, AStaticColliderMovesWithItsParent) {
    // Only moved objects are re-read each step; a collider under a moved parent moved too.
    auto& holder = stage.create("Holder");
    // The step after parenting takes Sign in at y = 40. Only the holder moves after that, which
    // puts Sign at y = 50 without its own transform being set.
    box("Sign", {0, 40, 0}).transform().setParent(&holder.transform());
    step();
    holder.transform().setPosition({0, 10, 0});
    step();
    const auto hit = physics.raycast({-10, 50, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Sign");
    EXPECT_FALSE(physics.raycast({-10, 40, 0}, {1, 0, 0}));
}

TEST_F(Queries, OverlapsListTouchingCollidersInTheirOrder) {
    EXPECT_THAT(names(physics.overlapSphere({5, 0, 0}, 1)), ElementsAre("Near"));
    // The inner faces of the parts are 2.5 from the centre, just within 2.6. Both are equally
    // near, and they come back in the order they were created.
    EXPECT_THAT(names(physics.overlapSphere({0, 5, 0}, 2.6f)), ElementsAre("Front", "Back"));
    EXPECT_THAT(names(physics.overlapSphere({3.5f, 0, 0}, 2)), ElementsAre("Ghost", "Near"));
    EXPECT_THAT(names(physics.overlapSphere({3.5f, 0, 0}, 2, kAllLayers, kIgnore)),
                ElementsAre("Near"));
    // The second argument is half the size: 7.5 ± 2.2 reaches from 5.3 to 9.7, overlapping Near
    // and Far by 0.2 each. Read as a full size it would span 6.4 to 8.6 and touch neither.
    EXPECT_THAT(names(physics.overlapBox({7.5f, 0, 0}, {2.2f, 0.1f, 0.1f})),
                ElementsAre("Near", "Far"));
    EXPECT_THAT(names(physics.overlapBox({7.5f, 0, 0}, {2.2f, 0.1f, 0.1f}, Quaternion(1, 0, 0, 0),
                                         1u << 3)),
                ElementsAre("Far"));
    EXPECT_TRUE(physics.overlapSphere({0, -20, 0}, 1).empty());
}

}  // namespace
}  // namespace engine::testing
