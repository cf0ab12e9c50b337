/*
 * Loads the first mesh of a glTF file, text or binary, into one MeshData. loadModel resolves the
 * path, lets tinygltf parse the file and passes each triangle primitive to addPrimitive, which
 * appends to the shared vertex and index lists. Vertex and index data is read through element,
 * which checks that it lies inside its buffer. A problem in a triangle primitive fails the whole
 * load and drops the partly filled mesh. Node transforms and materials are not applied, so
 * vertices stay in the mesh's own space.
 */
#include <cstring>

#include <glm/glm.hpp>
// As in gltf_impl.cpp: the reader is built without its image decoding.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "engine/window/content_files.h"

namespace engine::window {

namespace {

/// Where element `i` of `accessor`, `size` bytes long, starts in its buffer; null when the data
/// is not there.
const unsigned char* element(const tinygltf::Model& model, const tinygltf::Accessor& accessor,
                             size_t i, size_t size) {
    if (accessor.bufferView < 0 ||
        static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size())
        return nullptr;
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) return nullptr;
    const auto& bytes = model.buffers[static_cast<size_t>(view.buffer)].data;
    // A stride of 0 means tightly packed elements. With stride 32, view offset 0 and accessor
    // offset 12, element 2 starts at 12 + 2 * 32 = 76, and 12 bytes there need the data to reach
    // 88.
    const size_t stride = view.byteStride ? view.byteStride : size;
    const size_t at = view.byteOffset + accessor.byteOffset + i * stride;
    // The element has to end inside the view as well as the buffer, or it could take in bytes that
    // belong to another view.
    if (at + size > bytes.size() || at + size > view.byteOffset + view.byteLength) return nullptr;
    return bytes.data() + at;
}

/// Reads element `i` of `accessor` as up to four floats; false when the data is not there.
bool readFloats(const tinygltf::Model& model, const tinygltf::Accessor& accessor, size_t i,
                int count, float* out) {
    // Integer-coded values are not converted: they return false, which addPrimitive reports as out
    // of range.
    if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) return false;
    const size_t size = sizeof(float) * static_cast<size_t>(count);
    const unsigned char* at = element(model, accessor, i, size);
    if (!at) return false;
    // Copied instead of cast, because the bytes may not be aligned for a float.
    std::memcpy(out, at, size);
    return true;
}

// Widens a 1, 2 or 4 byte index to 32 bits; other component types return false.
bool readIndex(const tinygltf::Model& model, const tinygltf::Accessor& accessor, size_t i,
               uint32_t& out) {
    size_t size = 0;
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            size = 1;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            size = 2;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            size = 4;
            break;
        default:
            return false;
    }
    const unsigned char* at = element(model, accessor, i, size);
    if (!at) return false;
    // Zeroed first because a short index fills only the low bytes: 34 12 in the file becomes
    // 0x1234.
    uint32_t v = 0;
    std::memcpy(&v, at, size);  // little-endian, as glTF stores it
    out = v;
    return true;
}

// Null means either that the primitive lacks the attribute or that its accessor number is outside
// the model, so an optional attribute with a bad number counts as absent.
const tinygltf::Accessor* attribute(const tinygltf::Model& model,
                                    const tinygltf::Primitive& primitive, const char* name) {
    const auto it = primitive.attributes.find(name);
    if (it == primitive.attributes.end() || it->second < 0 ||
        static_cast<size_t>(it->second) >= model.accessors.size())
        return nullptr;
    return &model.accessors[static_cast<size_t>(it->second)];
}

/// Appends one triangle primitive; an error message, or empty.
std::string addPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                         MeshData& mesh) {
    const tinygltf::Accessor* positions = attribute(model, primitive, "POSITION");
    if (!positions) return "a primitive has no positions";
    const tinygltf::Accessor* normals = attribute(model, primitive, "NORMAL");
    const tinygltf::Accessor* uvs = attribute(model, primitive, "TEXCOORD_0");
    // A primitive's indices count from its own first vertex. If earlier primitives left 100
    // vertices, index 5 is stored as 105.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    // The positions set the count. Normals and uvs must reach at least as far; surplus ones are
    // ignored. Without uvs the coordinates stay (0, 0).
    for (size_t i = 0; i < positions->count; ++i) {
        MeshData::Vertex v{};
        if (!readFloats(model, *positions, i, 3, &v.position.x)) return "positions out of range";
        if (normals && !readFloats(model, *normals, i, 3, &v.normal.x))
            return "normals out of range";
        if (uvs && !readFloats(model, *uvs, i, 2, &v.uv.x)) return "uvs out of range";
        mesh.vertices.push_back(v);
    }
    const size_t first = mesh.indices.size();
    if (primitive.indices >= 0) {
        if (static_cast<size_t>(primitive.indices) >= model.accessors.size())
            return "indices out of range";
        const tinygltf::Accessor& indices = model.accessors[static_cast<size_t>(primitive.indices)];
        for (size_t i = 0; i < indices.count; ++i) {
            uint32_t index = 0;
            if (!readIndex(model, indices, i, index)) return "indices out of range";
            // Tested before the base is added, since a larger index could land on a vertex of a
            // primitive appended later.
            if (index >= positions->count) return "an index past the last vertex";
            mesh.indices.push_back(base + index);
        }
    } else {
        // Without indices the vertices form triangles in the order they are stored, three at a
        // time.
        for (uint32_t i = 0; i < positions->count; ++i)
            mesh.indices.push_back(base + i);
    }
    if ((mesh.indices.size() - first) % 3) return "a triangle list with a partial triangle";
    if (!normals)  // flat normals, from each triangle's corners
        for (size_t t = first; t + 2 < mesh.indices.size(); t += 3) {
            auto& a = mesh.vertices[mesh.indices[t]];
            auto& b = mesh.vertices[mesh.indices[t + 1]];
            auto& c = mesh.vertices[mesh.indices[t + 2]];
            // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1). Corners in one line give length 0,
            // where dividing would yield NaN, so such a triangle gets the up vector.
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            const float len = glm::length(n);
            a.normal = b.normal = c.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
        }
    return {};
}

}  // namespace

Result<MeshData> loadModel(const std::filesystem::path& content, std::string_view file) {
    const std::string name(file);
    const auto path = contentFile(content, file);
    if (!path) return Failure{name + ": not a file under content/"};
    if (!std::filesystem::is_regular_file(*path)) return Failure{name + ": no such file"};
    tinygltf::TinyGLTF reader;
    tinygltf::Model model;
    std::string error, warning;
    // The comparison is case-sensitive: only ".glb" is read as binary, and other names are parsed
    // as JSON text.
    const bool binary = path->extension() == ".glb";
    const bool read = binary ? reader.LoadBinaryFromFile(&model, &error, &warning, path->string())
                             : reader.LoadASCIIFromFile(&model, &error, &warning, path->string());
    if (!read) {
        // Trailing line breaks are cut so that the closing bracket follows the parser's message
        // directly.
        if (const auto end = error.find_last_not_of("\n "); end != std::string::npos)
            error.resize(end + 1);
        return Failure{name + ": not a glTF 2.0 model (" + (error.empty() ? "unreadable" : error) +
                       ")"};
    }
    if (model.meshes.empty()) return Failure{name + ": the file has no mesh"};
    MeshData mesh;
    for (const tinygltf::Primitive& p : model.meshes[0].primitives) {
        // A mode of -1 is tinygltf's unset value, and glTF defaults to triangles. Points, lines,
        // strips and fans are skipped without an error; a mesh made only of those fails at the
        // empty check below.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue;
        if (auto problem = addPrimitive(model, p, mesh); !problem.empty())
            return Failure{name + ": " + problem};
    }
    if (mesh.indices.empty()) return Failure{name + ": the first mesh has no triangles"};
    return mesh;
}

}  // namespace engine::window
