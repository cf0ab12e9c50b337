/*
 * Builds shader programs and turns GL's error flags into text. compileProgram compiles both
 * bodies, links them and keeps only the program; a failure at any stage deletes what was made,
 * puts the driver's log in `error` and returns 0.
 */
#include "engine/window/gl.h"

#include <vector>

namespace engine::window {

namespace {

GLuint compile(GLenum kind, const char* body, bool es, std::string& error) {
    // GLSL wants #version ahead of any other code, so the prefix is passed as the first of two
    // source strings. ES fragment shaders have no default float precision, hence the extra line.
    const char* prefix = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const char* parts[] = {prefix, body};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so the log reads as an empty string when the driver gives
        // none.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(s, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint compileProgram(const char* vertex, const char* fragment, bool es, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, es, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, es, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

std::string glErrors() {
    std::string first;
    // Several flags can be pending, so it reads on after the first error. The limit of 16 reads
    // keeps a driver that goes on returning errors from hanging the frame.
    for (GLenum e = glGetError(), n = 0; e != GL_NO_ERROR && n < 16; e = glGetError(), ++n) {
        if (!first.empty()) continue;
        switch (e) {
            case GL_INVALID_ENUM:
                first = "GL_INVALID_ENUM";
                break;
            case GL_INVALID_VALUE:
                first = "GL_INVALID_VALUE";
                break;
            case GL_INVALID_OPERATION:
                first = "GL_INVALID_OPERATION";
                break;
            case GL_OUT_OF_MEMORY:
                first = "GL_OUT_OF_MEMORY";
                break;
            case GL_INVALID_FRAMEBUFFER_OPERATION:
                first = "GL_INVALID_FRAMEBUFFER_OPERATION";
                break;
            case GL_CONTEXT_LOST:
                first = kContextLost;
                break;
            default:
                first = "GL error " + std::to_string(e);
        }
    }
    return first;
}

}  // namespace engine::window
