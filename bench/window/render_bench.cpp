// CPU time per frame spent gathering the scene and submitting its draw calls, against a raw loop
// that issues the same instanced draws from data prepared once. Drawn offscreen into a framebuffer
// object through SDL's offscreen driver (Mesa's software GL); the GPU's own work is waited for
// outside the timing, so only building and submitting counts. Goal: within 1.5x of the raw loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/testing/stage.h"
#include "engine/window/frame_renderer.h"
#include "engine/window/gl_mesh.h"
#include "engine/window/scene_draw.h"
#include "engine/window/shaders.h"
#include "engine/window/window.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

/// One offscreen GL context with a framebuffer object, shared by every benchmark.
struct Offscreen {
    std::unique_ptr<engine::window::Window> window;
    GLuint fbo = 0, color = 0, depth = 0;
    std::string error;

    Offscreen() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto opened = engine::window::Window::open({kWidth, kHeight, "bench"});
        if (!opened) {
            error = opened.error();
            return;
        }
        window = std::move(*opened);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            error = "the framebuffer object is incomplete";
    }
};

Offscreen& offscreen() {
    static Offscreen o;
    return o;
}

/// `count` cubes in a grid in front of the camera, over ten materials: the software GL's own
/// vertex work stays small beside the submission being measured.
std::string synthetic(int count) {
    std::string assets,
        objects =
            R"({"name": "Cam", "tag": "MainCamera", "position": [0, 30, -60], "rotation": [25, 0, 0], "components": [{"type": "Camera"}]})";
    for (int m = 0; m < 10; ++m)
        assets += std::string(m ? "," : "") + "\"m" + std::to_string(m) +
                  R"(": {"type": "material", "color": [0.)" + std::to_string(m) + ", 0.5, 0.5, 1]}";
    for (int i = 0; i < count; ++i)
        objects +=
            R"(,{"name": "R)" + std::to_string(i) + R"(", "position": [)" +
            std::to_string(i % 100 - 50) + ", 0, " + std::to_string(i / 100) +
            R"(], "components": [{"type": "MeshFilter"}, {"type": "Renderer", "materials": ["m)" +
            std::to_string(i % 10) + R"("]}]})";
    return R"({"assets": {)" + assets + R"(}, "objects": [)" + objects + "]}";
}

/// The context is up and the synthetic scene of state.range(0) renderers runs on `stage`.
bool ready(benchmark::State& state, engine::testing::Stage& stage) {
    if (!offscreen().error.empty()) {
        state.SkipWithError(offscreen().error.c_str());
        return false;
    }
    if (!stage.load(synthetic(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the scene does not load");
        return false;
    }
    stage.frames(1);
    return true;
}

/// Waits for the GPU's work outside the timing.
void finish(benchmark::State& state) {
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
}

void BM_FrameRenderer(benchmark::State& state) {
    engine::testing::Stage stage;
    if (!ready(state, stage)) return;
    auto renderer =
        engine::window::FrameRenderer::create(offscreen().window->es(), [](const std::string&) {});
    if (!renderer) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    for (auto _ : state) {
        (*renderer)->draw(stage.runtime(), kWidth, kHeight);
        finish(state);
    }
    state.counters["drawCalls"] = (*renderer)->drawCalls();
}

void BM_RawInstancedDraws(benchmark::State& state) {
    engine::testing::Stage stage;
    if (!ready(state, stage)) return;
    const auto scene = engine::window::collectScene(stage.runtime(), float(kWidth) / kHeight);
    std::string error;
    const GLuint program =
        engine::window::compileProgram(engine::window::kMeshVertex, engine::window::kMeshFragment,
                                       offscreen().window->es(), error);
    if (!program) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::window::GlMesh meshes[6];
    for (int m = 0; m < 6; ++m)
        meshes[m] = engine::window::uploadMesh(
            engine::window::makePrimitive(static_cast<engine::PrimitiveMesh>(m)));
    for (auto _ : state) {
        glViewport(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(scene.view.viewProjection()));
        glEnable(GL_DEPTH_TEST);
        for (const auto& b : scene.batches)
            engine::window::drawInstances(meshes[static_cast<int>(b.mesh)], b.instances);
        finish(state);
    }
    state.counters["drawCalls"] = static_cast<double>(scene.batches.size());
    for (auto& m : meshes)
        engine::window::deleteMesh(m);
    glDeleteProgram(program);
}

BENCHMARK(BM_FrameRenderer)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawInstancedDraws)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
