#pragma once
// What the 3-D pass draws this frame, gathered from the engine's state without touching it:
// instances batched by mesh and material (one draw call per batch), the camera's view, the light
// and the fog. Kept apart from OpenGL so it can be checked without a display.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/media/mesh_filter.h"
#include "engine/media/texture.h"
#include "engine/window/view.h"

namespace engine::window {

struct Instance {
    glm::mat4 model{1};
    glm::vec4 color{1};
};

struct DrawBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    /// A model file under content/ drawn in place of `mesh` (its fallback); empty for none.
    std::string model;
    /// The material's main texture, or none (plain colour).
    std::shared_ptr<Texture> texture;
    /// Texture coordinates are scaled by xy, then moved by zw (the material's scale and offset).
    glm::vec4 uvTransform{1, 1, 0, 0};
    /// Drawn after the opaque batches with blending and without depth writes.
    bool transparent = false;
    /// Particles glow in their own colour, whatever the light.
    bool unlit = false;
    std::vector<Instance> instances;
};

struct SceneDraw {
    /// False when no main camera is running: only the clear colour and the UI show.
    bool hasCamera = false;
    View view;
    Color clearColor{0.19f, 0.3f, 0.47f, 1};
    /// The direction light travels in, and its colour times its intensity.
    glm::vec3 lightDirection{0.3f, -0.8f, 0.5f};
    glm::vec3 lightColor{0.8f};
    glm::vec3 ambient{0.2f};
    glm::vec3 fogColor{0.5f};
    /// Exponential fog per world unit; 0 without fog.
    float fogDensity = 0;
    /// Opaque batches first, then transparent ones.
    std::vector<DrawBatch> batches;

    size_t instanceCount() const;
};

/// Particles drawn for a playing particle system.
inline constexpr int kParticlesPerSystem = 18;
/// The flat colours of colliders that have no mesh: solid ones and triggers (see-through).
inline constexpr Color kColliderColor{0.72f, 0.72f, 0.68f, 1};
inline constexpr Color kTriggerColor{0.35f, 0.8f, 0.9f, 0.22f};

/// Gathers the running scene under its main camera for a drawable of `aspect` (width / height).
SceneDraw collectScene(const Runtime& runtime, float aspect);

}  // namespace engine::window
