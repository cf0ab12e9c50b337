#include "engine/window/frame_renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/window/meshes.h"
#include "engine/window/scene_draw.h"
#include "engine/window/ui_draw.h"

namespace engine::window {

namespace {

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    vec3 color = mix(lit, vColor.rgb, uUnlit);
    float fog = exp(-uFogDensity * length(vWorld - uEye));
    fragColor = vec4(mix(uFogColor, color, clamp(fog, 0.0, 1.0)), vColor.a);
}
)";

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBox;
layout(location = 4) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vBox;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vBox = aBox;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in vec4 vBox;
in vec2 vParams;
out vec4 fragColor;
void main() {
    float alpha;
    if (vParams.y > 0.5) {
        alpha = texture(uAtlas, vUv).r;
    } else {
        // Distance to the rounded box's edge, so corners stay smooth at any size.
        vec2 q = abs(vBox.xy) - vBox.zw + vec2(vParams.x);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.x;
        alpha = clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

void uploadMesh(GLuint& vao, GLuint& vertices, GLuint& indices, GLuint& instances, GLsizei& count,
                const MeshData& data) {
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
    glGenBuffers(1, &indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    count = static_cast<GLsizei>(data.indices.size());
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(2 + c);
        glVertexAttribPointer(
            2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(offsetof(Instance, model) + c * sizeof(glm::vec4)));
        glVertexAttribDivisor(2 + c, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
}

void uniform(GLuint program, const char* name, const glm::vec3& v) {
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(v));
}

}  // namespace

Result<std::unique_ptr<FrameRenderer>> FrameRenderer::create(bool es, const Report& report) {
    std::unique_ptr<FrameRenderer> r(new FrameRenderer());
    if (auto error = r->setUp(es, report); !error.empty()) return Failure{error};
    return r;
}

std::string FrameRenderer::setUp(bool es, const Report& report) {
    std::string error;
    meshProgram_ = compileProgram(kMeshVertex, kMeshFragment, es, error);
    if (!meshProgram_) return "mesh shader: " + error;
    uiProgram_ = compileProgram(kUiVertex, kUiFragment, es, error);
    if (!uiProgram_) return "UI shader: " + error;

    for (int m = 0; m < 6; ++m) {
        Mesh& mesh = meshes_[m];
        uploadMesh(mesh.vao, mesh.vertices, mesh.indices, mesh.instances, mesh.count,
                   makePrimitive(static_cast<PrimitiveMesh>(m)));
    }

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attrib = [stride](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, offsetof(UiVertex, x));
    attrib(1, 2, offsetof(UiVertex, u));
    attrib(2, 4, offsetof(UiVertex, r));
    attrib(3, 4, offsetof(UiVertex, localX));
    attrib(4, 2, offsetof(UiVertex, radius));
    glBindVertexArray(0);

    auto font = FontAtlas::load(kDefaultFontFile);
    if (font) {
        font_ = std::move(*font);
    } else {
        report(font.error() + "; text is not drawn");
    }
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t none = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_ ? FontAtlas::kSize : 1,
                 font_ ? FontAtlas::kSize : 1, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_ ? font_->pixels().data() : &none);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return glErrors();
}

FrameRenderer::~FrameRenderer() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        GLuint buffers[] = {m.vertices, m.indices, m.instances};
        glDeleteBuffers(3, buffers);
    }
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteTextures(1, &atlas_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(uiProgram_);
}

std::string FrameRenderer::draw(Runtime& runtime, int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    drawScene(runtime, width, height);
    drawUi(runtime, width, height);
    return glErrors();
}

void FrameRenderer::drawScene(Runtime& runtime, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    const SceneDraw scene = collectScene(runtime, aspect);
    const Color& clear = scene.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene.hasCamera) return;

    glUseProgram(meshProgram_);
    glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(scene.view.viewProjection()));
    uniform(meshProgram_, "uLightDirection", scene.lightDirection);
    uniform(meshProgram_, "uLightColor", scene.lightColor);
    uniform(meshProgram_, "uAmbient", scene.ambient);
    uniform(meshProgram_, "uFogColor", scene.fogColor);
    uniform(meshProgram_, "uEye", scene.view.eye);
    glUniform1f(glGetUniformLocation(meshProgram_, "uFogDensity"), scene.fogDensity);
    const GLint unlit = glGetUniformLocation(meshProgram_, "uUnlit");

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // greybox shapes are seen from inside too (a camera in a trigger)
    for (const DrawBatch& b : scene.batches) {
        if (b.transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        glUniform1f(unlit, b.unlit ? 1.0f : 0.0f);
        const Mesh& mesh = meshes_[static_cast<int>(b.mesh)];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(b.instances.size() * sizeof(Instance)),
                     b.instances.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void FrameRenderer::drawUi(Runtime& runtime, int width, int height) {
    const UiDraw ui =
        buildUi(runtime, static_cast<float>(width), static_cast<float>(height), font_.get());
    if (ui.vertices.empty()) return;
    glUseProgram(uiProgram_);
    glUniform2f(glGetUniformLocation(uiProgram_, "uScreen"), static_cast<float>(width),
                static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glUniform1i(glGetUniformLocation(uiProgram_, "uAtlas"), 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                 ui.vertices.data(), GL_STREAM_DRAW);
    for (const auto& segment : ui.segments) {
        if (segment.count == 0) continue;
        if (segment.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(segment.clip.x), static_cast<GLint>(segment.clip.y),
                      static_cast<GLsizei>(std::max(segment.clip.width, 0.0f)),
                      static_cast<GLsizei>(std::max(segment.clip.height, 0.0f)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(segment.first),
                     static_cast<GLsizei>(segment.count));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::window
