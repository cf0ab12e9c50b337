#pragma once
// Draws one frame of the running game with OpenGL ES 3.0: the 3-D scene under the main camera
// (scene_draw.h), then its UI (ui_draw.h). It reads the engine's state and changes none of it.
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
    /// tells which shader dialect the context speaks. A font that cannot be read is one line to
    /// `report`; text then is not drawn.
    static Result<std::unique_ptr<FrameRenderer>> create(bool es, const Report& report);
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
    std::string setUp(bool es, const Report& report);
    void drawScene(Runtime& runtime, int width, int height);
    void drawUi(Runtime& runtime, int width, int height);

    GLuint meshProgram_ = 0, uiProgram_ = 0;
    GlMesh meshes_[6];
    GLuint uiVao_ = 0, uiBuffer_ = 0, atlas_ = 0;
    std::unique_ptr<FontAtlas> font_;
    int drawCalls_ = 0;
};

}  // namespace engine::window
