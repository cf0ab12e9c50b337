#pragma once
// A mesh on the GPU with its per-instance buffer (model matrix and colour), drawn with one
// instanced call for any number of instances.
#include <vector>

#include "engine/window/gl.h"
#include "engine/window/meshes.h"
#include "engine/window/scene_draw.h"

namespace engine::window {

struct GlMesh {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei count = 0;
};

/// Uploads `data` and sets up its vertex layout: position 0, normal 1, uv 7, and per instance
/// the model matrix 2..5 and colour 6.
GlMesh uploadMesh(const MeshData& data);
void deleteMesh(GlMesh& mesh);
/// Streams the instances and draws them in one call.
void drawInstances(const GlMesh& mesh, const std::vector<Instance>& instances);

}  // namespace engine::window
