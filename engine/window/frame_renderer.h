#pragma once
// Draws one frame of the running game with OpenGL ES 3.0: the 3-D scene under the main camera
// (scene_draw.h), then its UI (ui_draw.h). It reads the engine's state and changes none of it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/core/runtime.h"
#include "engine/window/font_atlas.h"
#include "engine/window/gl.h"
#include "engine/window/gl_mesh.h"
#include "engine/window/sound.h"

namespace engine::window {

class FrameRenderer {
  public:
    /// Compiles the shaders and uploads the meshes and the font, in the current GL context. `es`
    /// tells which shader dialect the context speaks; textures and models are read from
    /// `content`. A font, texture or model that cannot be read is one line to `report`; text then
    /// is not drawn, a texture draws as a checker and a model as its fallback primitive.
    static Result<std::unique_ptr<FrameRenderer>> create(bool es, const Report& report,
                                                         std::filesystem::path content = {});
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Draws `runtime` into the current `width` x `height` framebuffer; returns the GL error the
    /// frame raised, or empty.
    std::string draw(Runtime& runtime, int width, int height);
    /// Draw calls the last frame issued.
    int drawCalls() const { return drawCalls_; }

  private:
    FrameRenderer() = default;
    struct GlTexture {
        std::weak_ptr<Texture> source;  // a texture freed and another made at its address
        int revision = -1;
        GLuint id = 0;
    };
    /// The GL texture of `texture` (uploaded when new or changed), or the white one.
    GLuint textureOf(const std::shared_ptr<Texture>& texture);
    /// The model of `file`, loaded on first use; null when it cannot be (then the fallback).
    const GlMesh* modelOf(const std::string& file);
    std::string setUp(bool es, const Report& report);
    void drawScene(Runtime& runtime, int width, int height);
    void drawUi(Runtime& runtime, int width, int height);

    GLuint meshProgram_ = 0, uiProgram_ = 0;
    GlMesh meshes_[6];
    GLuint uiVao_ = 0, uiBuffer_ = 0, atlas_ = 0, white_ = 0;
    std::filesystem::path content_;
    Report report_;
    std::map<const Texture*, GlTexture> textures_;
    std::map<std::string, GlMesh, std::less<>> models_;  // an empty mesh: the file failed
    std::unique_ptr<FontAtlas> font_;
    int drawCalls_ = 0;
};

}  // namespace engine::window
