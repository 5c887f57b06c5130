/*
 * Builds GL programs from pairs of shader sources and draws a textured quad with them; the caller
 * keeps the program and buffer names and supplies new corners for each draw.
 */
#include "platform/PlatformKind.h"

#if CUBEHARBOR_PLATFORM_ANDROID || CUBEHARBOR_PLATFORM_IOS

#include "platform/ar/CameraImageQuad.h"

#include <utility>

#if CUBEHARBOR_PLATFORM_ANDROID
#include <GLES3/gl3.h>
#else
#include <OpenGLES/ES3/gl.h>
#endif

namespace platform::ar::CameraImageQuad {

unsigned LinkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint program = glCreateProgram();
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, vertexSource}, std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // Only marks the shader for deletion: it lives on while attached and goes away with the
        // program.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

void Draw(unsigned program, unsigned buffer, const float (&corners)[16]) {
    // Both states are left off on return, so later drawing that needs them must enable them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // A corner is 16 bytes, with the position at byte 0 and the texture coordinate at byte 8 of
    // the bound buffer.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace platform::ar::CameraImageQuad

#endif
