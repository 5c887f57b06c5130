/*
 * Builds a GL program from two shader bodies and feeds it uniforms. The constructor runs each body
 * through Compile, which prepends Header's text, then links the results and records the current
 * context. After Use, the Set overloads look names up through Location, which remembers the
 * answers, and write to whichever program is current. The destructor deletes the program only
 * under the context that made it.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "engine/render/GL.h"

namespace engine::render {

using namespace gl;

namespace {

// GLSL wants the version directive ahead of everything else, so bodies must not bring their own.
std::string Header() {
    // ES needs default precisions (the shadow and 3D samplers have none, and cell indices want highp ints);
    // desktop GLSL has them already.
    return isES() ? "#version 300 es\n"
                    "precision highp float;\n"
                    "precision highp int;\n"
                    "precision highp sampler2DShadow;\n"
                    "precision highp sampler3D;\n"
                  : "#version 330 core\n";
}

// The caller owns the returned shader; on failure it is deleted here before the throw.
unsigned Compile(GLenum kind, std::string_view name, std::string_view body) {
    const std::string source = Header() + std::string(body);
    const char* text = source.c_str();
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 2047 characters plus the terminating zero.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("Shader \"" + std::string(name) + "\" (" +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody) {
    const unsigned vertex = Compile(GL_VERTEX_SHADER, name, vertexBody);
    unsigned fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, name, fragmentBody);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the vertex shader must be
        // released by hand.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error("Shader \"" + std::string(name) + "\" does not link: " + log);
    }
    context_ = contextId();
}

ShaderProgram::~ShaderProgram() {
    // Program numbers belong to a context: under another one, the same number could name an
    // unrelated program.
    if (program_ && context_ == contextId()) glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    // A missing uniform's -1 is stored too, so each name is queried once; locations stay valid
    // because the program is never linked again.
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    return it->second;
}

// Also serves samplers, whose value is a texture unit index.
void ShaderProgram::Set(const char* name, int value) {
    if (int l = Location(name); l >= 0) glUniform1i(l, value);
}
void ShaderProgram::Set(const char* name, float value) {
    if (int l = Location(name); l >= 0) glUniform1f(l, value);
}
void ShaderProgram::Set(const char* name, const Vector2& value) {
    if (int l = Location(name); l >= 0) glUniform2f(l, value.x, value.y);
}
void ShaderProgram::Set(const char* name, const Vector3& value) {
    if (int l = Location(name); l >= 0) glUniform3fv(l, 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::ivec3& value) {
    if (int l = Location(name); l >= 0) glUniform3i(l, value.x, value.y, value.z);
}
void ShaderProgram::Set(const char* name, const Vector4& value) {
    if (int l = Location(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(value));
}
// glm stores matrices by column, as GL expects, hence no transpose.
void ShaderProgram::Set(const char* name, const glm::mat3& value) {
    if (int l = Location(name); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const Matrix4x4& value) {
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::render
