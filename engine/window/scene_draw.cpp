/*
 * Turns the active objects into a flat list of instanced draw batches plus the frame's view, light
 * and fog. collectScene first fills the lighting, stops there if no camera is found, then visits
 * each active object: a mesh if it has an active filter and a renderer, otherwise its colliders as
 * simple shapes, and particles in addition. Each path computes a model matrix and hands it to one
 * Batcher, which groups instances by key. Nothing carries over between frames, so repeatable
 * output depends on the key order and on particles being a pure function of their system's state.
 */
#include "engine/window/scene_draw.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/media/light.h"
#include "engine/media/material.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite_renderer.h"

namespace engine::window {

namespace {

// Batches by mesh, material (or flat colour), and the flags; ordered so every frame draws alike.
using BatchKey = std::tuple<bool, int, std::string, const void*, uint32_t, bool>;

// Packs a colour as RGBA, eight bits a channel, clamped to 0..1 first. kColliderColor (0.72, 0.72,
// 0.68, 1) gives 184, 184, 173, 255, or 0xB8B8ADFF. Colours that round alike share a key, but each
// instance keeps its exact colour.
uint32_t packColor(const Color& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

glm::vec4 vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
glm::vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Collects instances under a BatchKey for one frame. The transparent flag leads the key and false
// sorts before true, so walking the map yields opaque batches first, as SceneDraw::batches
// promises.
class Batcher {
  public:
    void add(PrimitiveMesh mesh, const void* material, const Color& color, bool unlit,
             const glm::mat4& model) {
        // One colour serves as both key and instance colour. Alpha below 0.999 makes it
        // transparent: kTriggerColor at 0.22 blends, kColliderColor at 1 does not.
        add(mesh, material, color, color, color.a < 0.999f, unlit, model);
    }
    /// An object drawn with its material: the material's colour and main texture.
    void add(PrimitiveMesh mesh, const std::string& file, const Material& material,
             const glm::mat4& model) {
        const Color& c = material.color;
        // The material's address is in the key, so the material must stay alive and in place while
        // batches are gathered. Two materials with equal contents still make two batches.
        DrawBatch& b = batch({c.a < 0.999f, static_cast<int>(mesh), file, &material, 0u, false},
                             mesh, c.a < 0.999f, false);
        if (b.instances.empty()) {
            b.model = file;
            b.texture = material.mainTexture();
            const Vector2 scale = material.textureScale(Material::kMainTexture);
            const Vector2 offset = material.mainTextureOffset();
            // Packed for the vertex shader: scale (2, 1) with offset (0.5, 0) turns u = 0.25 into
            // 0.25 * 2 + 0.5 = 1.
            b.uvTransform = {scale.x, scale.y, offset.x, offset.y};
        }
        b.instances.push_back({model, vec(c)});
    }
    /// `look` keys the batch when there is no material (a particle system's colour), while each
    /// instance has its own `color` (particles fade as they age).
    void add(PrimitiveMesh mesh, const void* material, const Color& look, const Color& color,
             bool transparent, bool unlit, const glm::mat4& model) {
        // A material keys the batch by itself; flat colours key it by their value.
        const BatchKey key{transparent, static_cast<int>(mesh),          std::string(),
                           material,    material ? 0u : packColor(look), unlit};
        batch(key, mesh, transparent, unlit).instances.push_back({model, vec(color)});
    }
    // Moves the batches out and leaves emptied ones in the map, so this is the last call on a
    // Batcher.
    std::vector<DrawBatch> take() {
        std::vector<DrawBatch> out;
        out.reserve(batches_.size());
        for (auto& [key, batch] : batches_)
            out.push_back(std::move(batch));
        return out;
    }

  private:
    // Finds the batch for a key or creates it. Mesh and flags are set only on creation because
    // they are part of the key and cannot differ later. The reference stays valid as more batches
    // arrive, since map nodes do not move.
    DrawBatch& batch(const BatchKey& key, PrimitiveMesh mesh, bool transparent, bool unlit) {
        auto [it, fresh] = batches_.try_emplace(key);
        if (fresh) {
            it->second.mesh = mesh;
            it->second.transparent = transparent;
            it->second.unlit = unlit;
        }
        return it->second;
    }

    std::map<BatchKey, DrawBatch> batches_;
};

// A renderer without a material draws plain white.
const Material kPlainMaterial("Default-Material");
// The model file of a primitive mesh: none.
const std::string kNoFile;

/// The first visible mesh renderer's material colour on the object (sprites are UI), if any.
const Renderer* meshRenderer(const GameObject& o) {
    // Visibility is not tested here. A hidden renderer is returned too, and collectScene relies on
    // that to leave out the colliders of a hidden object.
    for (const Renderer* r : o.getComponents<Renderer>())
        if (!dynamic_cast<const SpriteRenderer*>(r)) return r;
    return nullptr;
}

// Gives the matrix that fits a unit mesh to the shape in the object's local space. The caller
// applies the object's world matrix afterwards, so any correction for its scale has to be made
// here.
glm::mat4 colliderShape(const ShapeDesc& s, float maxScale, const glm::vec3& lossy) {
    switch (s.kind) {
        case ShapeDesc::Kind::Box:
            return glm::scale(glm::mat4(1), s.size);
        case ShapeDesc::Kind::Sphere: {
            // A sphere keeps its roundness under non-uniform scale: the largest axis counts.
            const glm::vec3 undo = maxScale / glm::max(glm::abs(lossy), glm::vec3(1e-6f));
            return glm::scale(glm::mat4(1), undo * (s.radius * 2));
        }
        case ShapeDesc::Kind::Capsule: {
            // The width is the diameter and the height is halved, which suits a capsule mesh two
            // units tall and one wide. A height below the diameter is raised to it, so radius 0.5
            // with height 0.2 gives h = 0.5.
            const float r = s.radius * 2, h = std::max(s.height, s.radius * 2) / 2;
            glm::mat4 turn(1);
            // The stretch is along Y, so it happens before the turn that lays the capsule along X
            // or Z.
            if (s.axis == Axis::X) turn = glm::rotate(glm::mat4(1), -kPi / 2, {0, 0, 1});
            if (s.axis == Axis::Z) turn = glm::rotate(glm::mat4(1), kPi / 2, {1, 0, 0});
            return turn * glm::scale(glm::mat4(1), {r, h, r});
        }
    }
    return glm::mat4(1);
}

PrimitiveMesh colliderMesh(ShapeDesc::Kind k) {
    switch (k) {
        case ShapeDesc::Kind::Sphere:
            return PrimitiveMesh::Sphere;
        case ShapeDesc::Kind::Capsule:
            return PrimitiveMesh::Capsule;
        default:
            return PrimitiveMesh::Cube;
    }
}

void addColliders(const GameObject& o, const Renderer* renderer, Batcher& batcher) {
    const Transform& t = o.transform();
    const glm::vec3 lossy = t.lossyScale();
    const float maxScale = std::max({std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z)});
    for (const Collider* c : o.getComponents<Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        const ShapeDesc shape = c->shape();
        // Read from right to left: size the mesh, move it to the collider's centre, then go to
        // world space. The centre is therefore in local units and scales with the object.
        const glm::mat4 model = t.localToWorld() * glm::translate(glm::mat4(1), c->center()) *
                                colliderShape(shape, maxScale, lossy);
        // Triggers are tested first, so they keep the see-through colour even on an object with a
        // material.
        if (c->isTrigger()) {
            batcher.add(colliderMesh(shape.kind), nullptr, kTriggerColor, false, model);
        } else if (renderer && !renderer->materials.empty() && renderer->materials[0]) {
            batcher.add(colliderMesh(shape.kind), renderer->materials[0].get(),
                        renderer->materials[0]->color, false, model);
        } else {
            batcher.add(colliderMesh(shape.kind), nullptr, kColliderColor, false, model);
        }
    }
}

/// A repeatable scatter in -1..1 for particle `i`, so every frame draws the same system alike.
float scatter(int i, int salt) {
    // The signed product with i fits a 32-bit int up to i = 29; particle indices end at 17.
    // Different salts give one particle unrelated values for its two axes.
    const uint32_t h = static_cast<uint32_t>(i * 73856093) ^ static_cast<uint32_t>(salt * 19349663);
    // Dropping 8 bits leaves 24, which a float holds exactly. The result runs from -1 up to just
    // below 1.
    return static_cast<float>((h * 2654435761u) >> 8) / static_cast<float>(1u << 24) * 2 - 1;
}

void addParticles(const ParticleSystem& ps, const Renderer* renderer, const View& view,
                  Batcher& batcher) {
    Color color = ps.startColor;
    if (renderer && renderer->isVisible() && !renderer->materials.empty() && renderer->materials[0])
        color = renderer->materials[0]->color;
    const Transform& t = ps.transform();
    const glm::vec3 origin = t.position();
    // A direction too short to normalise would give NaN positions, so the object's own up axis
    // replaces it.
    const glm::vec3 up = glm::length(ps.direction) > 1e-6f
                             ? glm::normalize(t.transformDirection(ps.direction))
                             : t.up();
    // Two axes across the direction of travel, for the cone's spread.
    const glm::vec3 side = std::fabs(up.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, side)), fwd = glm::cross(right, up);
    // Particles leave along the system's direction in a narrow cone and live one second.
    const float life = 1.0f, speed = std::max(ps.startSpeed, 0.5f) * 0.6f;
    // Undoing the view's rotation turns each quad to face the camera.
    const glm::mat3 facing = glm::inverse(glm::mat3(view.view));
    for (int i = 0; i < kParticlesPerSystem; ++i) {
        const float phase = static_cast<float>(i) / kParticlesPerSystem;
        // Births are spread evenly over one life. At time 0.25, particle 9 of 18 has phase 0.5 and
        // age 0.75; at age 1 it wraps to 0 and starts again.
        const float age = std::fmod(static_cast<float>(ps.time()) + phase * life, life) / life;
        const glm::vec3 drift = right * scatter(i, 1) * 0.35f + fwd * scatter(i, 2) * 0.35f;
        const glm::vec3 p = origin + (up + drift) * (speed * age * life) + drift * 0.5f;
        // Shrinks from 0.77 at birth towards 0.07, while alpha falls towards 30 per cent of the
        // starting value.
        const float size = 0.7f * (1.1f - age);
        Color c = color;
        c.a = color.a * (1 - age * 0.7f);
        glm::mat4 model = glm::translate(glm::mat4(1), p) * glm::mat4(facing);
        model = glm::scale(model, glm::vec3(size));
        // The unfaded colour is the key, so all particles of a system land in one batch despite
        // their different alphas.
        batcher.add(PrimitiveMesh::Quad, nullptr, color, c, true, true, model);
    }
}

}  // namespace

size_t SceneDraw::instanceCount() const {
    size_t n = 0;
    for (const auto& b : batches)
        n += b.instances.size();
    return n;
}

SceneDraw collectScene(const Runtime& runtime, float aspect) {
    SceneDraw draw;
    const Camera* camera = viewCamera(runtime);
    // Without this service the defaults in SceneDraw stand, and likewise for the light below.
    if (const auto* settings = runtime.service<RenderSettings>()) {
        draw.ambient = rgb(settings->ambientLight);
        draw.fogColor = rgb(settings->fogColor);
        draw.fogDensity = settings->fog ? std::max(settings->fogDensity, 0.0f) : 0;
    }
    if (const Light* light = runtime.findObjectOfType<Light>(); light && light->enabled()) {
        draw.lightDirection = light->transform().forward();
        draw.lightColor = rgb(light->color) * light->intensity;
    }
    // The shader takes a dot product with this vector as it is, so it must have unit length; the
    // default has length about 0.99.
    draw.lightDirection = glm::normalize(draw.lightDirection);
    if (!camera) return draw;
    draw.hasCamera = true;
    draw.clearColor = camera->backgroundColor;
    draw.view = viewOf(*camera, aspect);

    Batcher batcher;
    runtime.forEachActiveObject([&](GameObject& o) {
        const Renderer* renderer = meshRenderer(o);
        const MeshFilter* filter = o.getComponent<MeshFilter>();
        if (renderer && filter && filter->isActiveAndEnabled()) {
            // A model file draws as a cube where it cannot be loaded.
            const auto primitive = filter->primitive();
            // For a model file the cube is the fallback mesh, while the file name in the key keeps
            // different models in separate batches.
            const PrimitiveMesh mesh = primitive.value_or(PrimitiveMesh::Cube);
            // Referenced, not copied: this runs for every drawn object every frame.
            const std::string& file = primitive ? kNoFile : filter->mesh;
            if (renderer->isVisible()) {
                // Only the first material is used. Objects without one share kPlainMaterial, whose
                // fixed address lets them batch together.
                const Material* m =
                    renderer->materials.empty() ? nullptr : renderer->materials[0].get();
                batcher.add(mesh, file, m ? *m : kPlainMaterial, o.transform().localToWorld());
            }
        } else if (!renderer || renderer->isVisible()) {
            addColliders(o, renderer, batcher);
        }
        // Outside the choice above, so an object can show a mesh and particles together. A hidden
        // renderer does not hide the particles; they just use the system's own start colour.
        for (const ParticleSystem* ps : o.getComponents<ParticleSystem>())
            if (ps->isActiveAndEnabled() && ps->isPlaying())
                addParticles(*ps, renderer, draw.view, batcher);
        return true;
    });
    draw.batches = batcher.take();
    return draw;
}

}  // namespace engine::window
