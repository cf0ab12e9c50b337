#pragma once
// The built-in primitives as triangle lists of positions, normals and texture coordinates, at the
// sizes of engine/media/mesh_filter.h.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/media/mesh_filter.h"

namespace engine::window {

struct MeshData {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        /// Texture coordinates; (0, 0) is the image's top left.
        glm::vec2 uv{0, 0};
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

MeshData makePrimitive(PrimitiveMesh mesh);

}  // namespace engine::window
