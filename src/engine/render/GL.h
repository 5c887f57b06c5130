/*
 * Declares the GL functions as run-time pointers in engine::gl, so that code says "using namespace
 * gl" and calls them by their usual names. One macro list of types and names is the source of the
 * declarations, which keeps a function's type and name together in a single place. Load has to run
 * with a context current before GL is called, and Unload ends that period. contextId ties this to
 * the owners of GL objects: they store the number and compare it before they reuse or delete an
 * object, as the mesh and cell grid caches do.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time from the current context. Types and
// constants come from the OpenGL ES 3.0 header without its prototypes, so the renderer can only use what
// ES 3.0 has: the same code runs on a desktop GL 3.3 core context, on ES 3.0 and later on WebGL 2.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

#include <cstdint>

namespace engine::gl {

// A list to be expanded with a macro of two parameters: X is applied to each pair of pointer type
// and function name. Adding a line here adds the function to each expansion. A GL function left
// out cannot be called by its plain name, since the header gives no prototypes, and the compiler
// stops at it. Each line but the last needs its closing backslash, or the list ends early. A
// two-slash comment inside the list would swallow the entries after it, because lines are joined
// before comments are removed.
#define CUBEHARBOR_GL_FUNCTIONS(X)                                               \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                       \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                               \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
    X(PFNGLCLEARPROC, glClear)                                                   \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
    X(PFNGLCOLORMASKPROC, glColorMask)                                           \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
    X(PFNGLCULLFACEPROC, glCullFace)                                             \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
    X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                                 \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
    X(PFNGLDISABLEPROC, glDisable)                                               \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                         \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                       \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
    X(PFNGLENABLEPROC, glEnable)                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
    X(PFNGLFINISHPROC, glFinish)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                     \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                 \
    X(PFNGLGETERRORPROC, glGetError)                                             \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
    X(PFNGLGETSTRINGPROC, glGetString)                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                   \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                         \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLSAMPLERPARAMETERFPROC, glSamplerParameterf)                           \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                           \
    X(PFNGLSCISSORPROC, glScissor)                                               \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
    X(PFNGLTEXIMAGE3DPROC, glTexImage3D)                                         \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                   \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                           \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                           \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                         \
    X(PFNGLUNIFORM3IPROC, glUniform3i)                                           \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                 \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
    X(PFNGLVIEWPORTPROC, glViewport)

// Turns one pair into a declaration: (PFNGLCLEARPROC, glClear) gives "extern PFNGLCLEARPROC
// glClear;". The extern matters in a header: without it, each source file that includes this one
// would define its own copy of the pointers and the linker would report duplicates. The semicolon
// is part of the macro because the list puts nothing between its entries.
#define CUBEHARBOR_GL_DECLARE(type, name) extern type name;
// Expanding inside engine::gl keeps the pointers out of the global namespace, where a GL library
// linked into the program may export functions of the same names. The helper macro is undefined
// right after, while the list stays defined, so that it can be expanded again with another macro,
// for instance one that defines or fills the pointers.
CUBEHARBOR_GL_FUNCTIONS(CUBEHARBOR_GL_DECLARE)
#undef CUBEHARBOR_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Loads every entry point from the context that is current now. `es` says whether it is an OpenGL ES
// context (shaders are written for both and get the matching version line). Throws std::runtime_error
// naming a missing function.
void Load(ProcLoader loader, bool es);
// Forgets the entry points; the context is about to go away.
void Unload();
// The renderer's constructor asks this first and throws on false, before it makes samplers,
// buffers or a vertex array. The GL names here are variables, so a call before loading has no
// function behind it: that is undefined behaviour, not a GL error to be read with glGetError.
bool loaded();
bool isES();
// A number that changes with every Load: GL objects made under another number belong to a context that
// is gone and must not be deleted through the current one.
uint64_t contextId();

}  // namespace engine::gl
