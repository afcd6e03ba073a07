/*
 * Builds a shader program lazily from two stored GLSL sources and sets its uniforms. use()
 * compiles, links and binds it, remembering either the GL name or the failure until contextLost()
 * clears both. The setters act on whichever program GL has bound, so use() must come first.
 */
#include "platform/render/Program.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "platform/runtime/Trace.hpp"

namespace platform::render {

Program::Program(std::string v, std::string f) : _vertex(std::move(v)), _fragment(std::move(f)) {}

Program::~Program() {
    if (_id && SDL_GL_GetCurrentContext()) glDeleteProgram(_id);
}

static GLuint compile(GLenum kind, const std::string& src, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        // The zeroed buffer is one byte longer than the size passed, so the log stays terminated
        // even when cut.
        glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
        log = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

uint32_t Program::use() {
    // _failed stops a broken shader from being compiled and traced again on each call.
    if (!_id && !_failed) {
        std::string log;
        GLuint vs = compile(GL_VERTEX_SHADER, _vertex, log);
        GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, _fragment, log) : 0;
        if (vs && fs) {
            GLuint p = glCreateProgram();
            glAttachShader(p, vs);
            glAttachShader(p, fs);
            // Attribute slots take effect only at link time, so they are bound before
            // glLinkProgram.
            glBindAttribLocation(p, POSITION, "aPosition");
            glBindAttribLocation(p, TEXCOORD, "aTexCoord");
            glBindAttribLocation(p, COLOR, "aColor");
            glBindAttribLocation(p, PARAMS, "aParams");
            glLinkProgram(p);
            GLint ok = 0;
            glGetProgramiv(p, GL_LINK_STATUS, &ok);
            if (ok) {
                _id = p;
            } else {
                char buf[1024] = {};
                glGetProgramInfoLog(p, sizeof buf - 1, nullptr, buf);
                log = buf;
                glDeleteProgram(p);
            }
        }
        // GL keeps an attached shader until its program goes, so these deletes only drop our own
        // hold.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!_id) {
            _failed = true;
            runtime::trace("render: cannot build a shader program: " + log);
        }
    }
    if (_id) glUseProgram(_id);
    return _id;
}

int Program::uniform(const char* name) const {
    return _id ? glGetUniformLocation(_id, name) : -1;
}

void Program::setFloat(const char* name, float x) const {
    int u = uniform(name);
    // Location 0 is valid; -1 means no such active uniform or no built program.
    if (u >= 0) glUniform1f(u, x);
}

void Program::setVec4(const char* name, float x, float y, float z, float w) const {
    int u = uniform(name);
    if (u >= 0) glUniform4f(u, x, y, z, w);
}

void Program::setMat4(const char* name, const float* m) const {
    int u = uniform(name);
    if (u >= 0) glUniformMatrix4fv(u, 1, GL_FALSE, m);
}

}  // namespace platform::render
