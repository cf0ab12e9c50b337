// What the 3-D pass draws: instances batched by mesh and material, colliders standing in for
// missing meshes, playing particles in their colour, and nothing without a camera.
#include <gmock/gmock.h>

#include <string>

#include "engine/core/object.h"
#include "engine/media/particle_system.h"
#include "engine/testing/stage.h"
#include "engine/window/scene_draw.h"

namespace {

using engine::PrimitiveMesh;
using engine::window::DrawBatch;
using engine::window::SceneDraw;

// Pastes name and components into the JSON unescaped, so components must already be valid objects
// separated by commas, without the surrounding brackets. Every object lands at (x, 0, 10).
std::string object(const std::string& name, int x, const std::string& components) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 10], "components": [)" + components + "]}";
}

// Builds a scene with a camera, the given number of brick cubes, and four fixed objects: a glass
// ball, a wall collider, a trigger zone and a box whose renderer is off. The camera is always
// written first, so each later object can start with a comma and scene(0) is still valid JSON.
std::string scene(int cubes) {
    std::string objects =
        R"({"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]})";
    for (int i = 0; i < cubes; ++i)
        objects +=
            "," + object("Box" + std::to_string(i), i,
                         R"({"type": "MeshFilter"}, {"type": "Renderer", "materials": ["brick"]})");
    objects +=
        "," +
        object(
            "Ball", 0,
            R"({"type": "MeshFilter", "mesh": "sphere"}, {"type": "Renderer", "materials": ["glass"]})");
    objects += "," + object("Wall", 0, R"({"type": "BoxCollider", "size": [4, 3, 0.2]})");
    objects += "," + object("Zone", 0, R"({"type": "BoxCollider", "isTrigger": true})");
    // Shares the bricks' mesh and material on purpose: if a disabled renderer were drawn, it would
    // join their batch and the count for scene(500) would be 501, not 500.
    objects +=
        "," +
        object(
            "Hidden", 0,
            R"({"type": "MeshFilter"}, {"type": "Renderer", "enabled": false, "materials": ["brick"]})");
    return R"({"assets": {"brick": {"type": "material", "color": [0.8, 0.3, 0.2, 1]},
                          "glass": {"type": "material", "color": [0.6, 0.8, 1, 0.5]}},
               "objects": [)" +
           objects + "]}";
}

// Tells batches of one mesh apart by the red of their first instance, so materials that share a
// mesh need clearly different reds. Empty batches are skipped before that instance is read. The
// result points into draw.batches, so draw must outlive it; null means no match.
const DrawBatch* batchOf(const SceneDraw& draw, PrimitiveMesh mesh, float red) {
    for (const auto& b : draw.batches)
        if (b.mesh == mesh && !b.instances.empty() &&
            std::abs(b.instances[0].color.r - red) < 1e-3f)
            return &b;
    return nullptr;
}

TEST(SceneDraw, OneBatchPerMeshAndMaterialWhateverTheCount) {
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(scene(500)));
    stage.frames(1);
    const SceneDraw draw = engine::window::collectScene(stage.runtime(), 16.0f / 9);
    ASSERT_TRUE(draw.hasCamera);
    // Bricks, glass, the wall's collider and the trigger zone: four batches for 503 objects.
    ASSERT_EQ(draw.batches.size(), 4u);
    const auto* bricks = batchOf(draw, PrimitiveMesh::Cube, 0.8f);
    ASSERT_NE(bricks, nullptr);
    EXPECT_EQ(bricks->instances.size(), 500u);
    EXPECT_FALSE(bricks->transparent);
    const auto* glass = batchOf(draw, PrimitiveMesh::Sphere, 0.6f);
    ASSERT_NE(glass, nullptr);
    EXPECT_TRUE(glass->transparent);
    // Opaque batches come first, so see-through ones blend over them.
    EXPECT_FALSE(draw.batches.front().transparent);
    EXPECT_TRUE(draw.batches.back().transparent);
}

TEST(SceneDraw, AColliderWithoutAMeshDrawsAsItsShapeInTheFlatColour) {
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(scene(0)));
    stage.frames(1);
    const SceneDraw draw = engine::window::collectScene(stage.runtime(), 16.0f / 9);
    const auto* wall = batchOf(draw, PrimitiveMesh::Cube, engine::window::kColliderColor.r);
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->instances.size(), 1u);
    // The unit cube scaled to the collider's size, at the object's place.
    const glm::mat4& m = wall->instances[0].model;
    // The lengths of the matrix's first three columns are the scales along x, y and z, here the
    // wall's size of 4, 3 and 0.2. The fourth column holds the position, whose z is the 10 that
    // object() writes.
    EXPECT_NEAR(glm::length(glm::vec3(m[0])), 4, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(m[1])), 3, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(m[2])), 0.2f, 1e-4f);
    EXPECT_NEAR(m[3].z, 10, 1e-4f);
    const auto* zone = batchOf(draw, PrimitiveMesh::Cube, engine::window::kTriggerColor.r);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->transparent);
}

TEST(SceneDraw, PlayingParticlesDrawInTheirColourAndStoppedOnesDoNot) {
    engine::testing::Stage stage;
    ASSERT_TRUE(stage.load(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Fire", "position": [0, 0, 8],
         "components": [{"type": "ParticleSystem", "startColor": [1, 0.45, 0.05, 1]}]}
    ]})"));
    stage.frames(2);
    // Collects the scene afresh on each call, so a change to the system shows without stepping
    // another frame. Only the count leaves the lambda, because the batch pointer dies with the
    // local draw. The red of 1 matches startColor, and a missing batch counts as 0.
    auto particles = [&] {
        const SceneDraw draw = engine::window::collectScene(stage.runtime(), 16.0f / 9);
        const auto* b = batchOf(draw, PrimitiveMesh::Quad, 1);
        return b ? b->instances.size() : 0u;
    };
    EXPECT_EQ(particles(), static_cast<size_t>(engine::window::kParticlesPerSystem));
    stage.find("Fire")->getComponent<engine::ParticleSystem>()->stop();
    EXPECT_EQ(particles(), 0u);
}

TEST(SceneDraw, WithoutACameraOnlyTheClearColourShows) {
    engine::testing::Stage stage;
    ASSERT_TRUE(
        stage.load(R"({"objects": [{"name": "Wall", "components": [{"type": "BoxCollider"}]}]})"));
    // The wall has a collider that would draw if there were a camera, as in the collider test
    // above, so the empty batch list is down to the missing camera and not to an empty scene.
    const SceneDraw draw = engine::window::collectScene(stage.runtime(), 1);
    EXPECT_FALSE(draw.hasCamera);
    EXPECT_TRUE(draw.batches.empty());
}

}  // namespace
