/*
 * Turns the runtime's state into GL calls: draw clears the framebuffer and draws the scene's
 * batches with the mesh program, then lays the UI's triangles over them with the UI program.
 * create runs setUp once to build the programs, primitive meshes, UI vertex array and atlas that
 * later frames use. Other textures and models arrive lazily, through caches that textureOf and
 * modelOf fill when a batch or segment first asks. Creation, drawing and destruction all need the
 * GL context to be current.
 */
#include "engine/window/frame_renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/window/content_files.h"
#include "engine/window/gl_mesh.h"
#include "engine/window/meshes.h"
#include "engine/window/scene_draw.h"
#include "engine/window/shaders.h"
#include "engine/window/ui_draw.h"

namespace engine::window {

namespace {
void uniform(GLuint program, const char* name, const glm::vec3& v) {
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(v));
}

// Replaces the whole image of `id`, so a changed texture may come back at another size. It leaves
// `id` bound on the active texture unit, so the caller chooses the unit first.
void upload(GLuint id, const DecodedImage& image) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's default minifying filter expects mipmaps, and none are made here; without this the
    // texture would be incomplete and not sample its image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Materials repeat and scroll their textures (scale and offset).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

// When setUp fails, the half-built renderer is destroyed on return and its destructor deletes what
// exists so far; GL ignores the zero names of what was not made.
Result<std::unique_ptr<FrameRenderer>> FrameRenderer::create(bool es, const Report& report,
                                                             std::filesystem::path content) {
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<FrameRenderer> r(new FrameRenderer());
    r->content_ = std::move(content);
    r->report_ = report;
    if (auto error = r->setUp(es, report); !error.empty()) return Failure{error};
    return r;
}

// Returns the first failure as text, or empty. A shader that does not build ends it at once, a
// missing font is only reported, and a GL error still pending at the end counts as a failure too.
std::string FrameRenderer::setUp(bool es, const Report& report) {
    std::string error;
    meshProgram_ = compileProgram(kMeshVertex, kMeshFragment, es, error);
    if (!meshProgram_) return "mesh shader: " + error;
    uiProgram_ = compileProgram(kUiVertex, kUiFragment, es, error);
    if (!uiProgram_) return "UI shader: " + error;

    // Slot m holds the primitive whose enum value is m, and drawScene indexes the array the same
    // way, so the values must stay within 0..5.
    for (int m = 0; m < 6; ++m)
        meshes_[m] = uploadMesh(makePrimitive(static_cast<PrimitiveMesh>(m)));

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiBuffer_);
    // Bound before the attributes are set, because glVertexAttribPointer captures the buffer bound
    // at that moment. It has no storage until drawUi fills it.
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attrib = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    };
    // Each attribute reads its floats from the named member onwards, so the members that follow in
    // UiVertex must stay adjacent: four from r, four from localX, two from radius.
    attrib(0, 2, offsetof(UiVertex, x));
    attrib(1, 2, offsetof(UiVertex, u));
    attrib(2, 4, offsetof(UiVertex, r));
    attrib(3, 4, offsetof(UiVertex, localX));
    attrib(4, 2, offsetof(UiVertex, radius));
    glBindVertexArray(0);

    glGenTextures(1, &white_);
    // textureOf returns this for a null texture, so there is a complete texture to sample in that
    // case too.
    upload(white_, {1, 1, {255, 255, 255, 255}});

    auto font = FontAtlas::load(kDefaultFontFile);
    if (font) {
        font_ = std::move(*font);
    } else {
        report(font.error() + "; text is not drawn");
    }
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Without a font the atlas is a single texel of zero coverage, and font_ stays null for
    // buildUi to see.
    const uint8_t none = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_ ? FontAtlas::kSize : 1,
                 font_ ? FontAtlas::kSize : 1, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_ ? font_->pixels().data() : &none);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating would let linear filtering blend glyphs at one edge of the atlas with those at the
    // opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return glErrors();
}

FrameRenderer::~FrameRenderer() {
    for (GlMesh& m : meshes_)
        deleteMesh(m);
    for (auto& [file, m] : models_)
        if (m.vao) deleteMesh(m);
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteTextures(1, &atlas_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(uiProgram_);
}

// Uploads only when the cached revision differs from the texture's own. A new entry starts at -1,
// so a texture at revision 0 uploads on first use, then not again until its revision moves, say to
// 1.
GLuint FrameRenderer::textureOf(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    GlTexture& t = textures_[texture.get()];
    // The weak pointer locks to null once its texture has died, so a new texture at a reused
    // address does not inherit the old image. The GL name is kept and refilled.
    if (t.source.lock() != texture) {
        t.source = texture;
        t.revision = -1;
    }
    if (!t.id) glGenTextures(1, &t.id);
    if (t.revision != texture->revision()) {
        // Stored without regard to how reading the image goes, so a bad file is not read again
        // each frame.
        t.revision = texture->revision();
        upload(t.id, textureImage(*texture, content_, report_));
    }
    return t.id;
}

// A failure is cached as a mesh with vao 0, so the file is read and reported once and later calls
// return null straight away. The pointer outlives later insertions, since std::map does not move
// its elements.
const GlMesh* FrameRenderer::modelOf(const std::string& file) {
    auto it = models_.find(file);
    if (it == models_.end()) {
        auto model = loadModel(content_, file);
        if (!model) report_("model: " + model.error() + "; drawn as a cube");
        it = models_.emplace(file, model ? uploadMesh(*model) : GlMesh{}).first;
    }
    return it->second.vao ? &it->second : nullptr;
}

std::string FrameRenderer::draw(Runtime& runtime, int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    drawScene(runtime, width, height);
    drawUi(runtime, width, height);
    return glErrors();
}

void FrameRenderer::drawScene(Runtime& runtime, int width, int height) {
    // A window of zero height would divide by zero, so its height counts as 1 here.
    const float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    const SceneDraw scene = collectScene(runtime, aspect);
    const Color& clear = scene.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask: with writes off the depth buffer would keep the last frame's
    // values.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene.hasCamera) return;

    // The glUniform calls write to the program in use, so this precedes them.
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
    const GLint uvTransform = glGetUniformLocation(meshProgram_, "uUvTransform");
    glUniform1i(glGetUniformLocation(meshProgram_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // greybox shapes are seen from inside too (a camera in a trigger)
    // Batches are drawn in collectScene's order. Blending mixes with what is already in the
    // framebuffer, so opaque batches have to come before the transparent ones they show through.
    for (const DrawBatch& b : scene.batches) {
        if (b.transparent) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so the framebuffer stays opaque: alpha 0.5 over 1 gives
            // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.5 * 0.5 + 1 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are tested against depth but do not write it, so one does not
            // hide another drawn later behind it.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        glUniform1f(unlit, b.unlit ? 1.0f : 0.0f);
        glUniform4fv(uvTransform, 1, glm::value_ptr(b.uvTransform));
        glBindTexture(GL_TEXTURE_2D, textureOf(b.texture));
        const GlMesh* model = b.model.empty() ? nullptr : modelOf(b.model);
        drawInstances(model ? *model : meshes_[static_cast<int>(b.mesh)], b.instances);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Uploads the UI's vertices once, then draws them segment by segment, because each segment can
// have its own image and clip rectangle. With no depth test, later segments cover earlier ones.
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
    glUniform1i(glGetUniformLocation(uiProgram_, "uImage"), 1);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                 ui.vertices.data(), GL_STREAM_DRAW);
    for (const auto& segment : ui.segments) {
        if (segment.count == 0) continue;
        // textureOf may upload, which binds on the active unit; with unit 0 active it would
        // displace the atlas.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textureOf(segment.image));
        glActiveTexture(GL_TEXTURE0);
        if (segment.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // A negative size would raise GL_INVALID_VALUE, so a width of -3.5 becomes 0 and the
            // segment draws nothing. GL counts the rectangle from the framebuffer's bottom left.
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
    // A scissor left on would also limit the next frame's glClear.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::window
