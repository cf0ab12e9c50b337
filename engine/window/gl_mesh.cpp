/*
 * Puts a mesh into GL buffers and draws many copies of it with one call. uploadMesh records the
 * whole layout in a vertex array once, including that of an instance buffer that is still empty;
 * drawInstances then refills that buffer on each call before drawing.
 */
#include "engine/window/gl_mesh.h"

#include <cstddef>

namespace engine::window {

GlMesh uploadMesh(const MeshData& data) {
    GlMesh m;
    GLuint &vao = m.vao, &vertices = m.vertices, &indices = m.indices, &instances = m.instances;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, uv)));
    glGenBuffers(1, &indices);
    // The vertex array remembers this binding, so drawInstances need not repeat it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.count = static_cast<GLsizei>(data.indices.size());
    glGenBuffers(1, &instances);
    // Attributes set from here on read the instance buffer; those above keep the vertex buffer
    // they captured.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // An attribute holds at most four floats, so the matrix takes four of them, one per column:
    // column 3 is location 5 at 48 bytes past the start of `model`.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(2 + c);
        glVertexAttribPointer(
            2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(offsetof(Instance, model) + c * sizeof(glm::vec4)));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + c, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
    return m;
}

// Zeroing the struct makes a second call harmless, since GL ignores the name 0.
void deleteMesh(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint buffers[] = {m.vertices, m.indices, m.instances};
    glDeleteBuffers(3, buffers);
    m = {};
}

void drawInstances(const GlMesh& mesh, const std::vector<Instance>& instances) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    // The storage is replaced on each call, so one mesh can serve several batches in a frame, each
    // with its own number of instances.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

}  // namespace engine::window
