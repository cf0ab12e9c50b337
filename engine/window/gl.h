#pragma once
// OpenGL ES 3.0 through libepoxy. Shaders are written for "#version 300 es"; on a desktop GL 3.3
// core context (the fallback where ES is missing) only their first line changes.
#include <string>

#include <epoxy/gl.h>

namespace engine::window {

/// Compiles and links a program from the bodies of its two shaders (without a #version line);
/// 0 with `error` set when the driver refuses it.
GLuint compileProgram(const char* vertex, const char* fragment, bool es, std::string& error);

/// The first pending GL error as text ("GL_OUT_OF_MEMORY"), or empty; clears every pending one.
std::string glErrors();
/// The error glErrors names when the driver lost the context (a phone's GPU reset): every GL
/// object is gone and must be made again.
inline constexpr const char* kContextLost = "GL_CONTEXT_LOST";

}  // namespace engine::window
