/*
 * Makes a surfaceless EGL context current, desktop GL first and GLES second, then loads the GL
 * entry points through it. The display is opened once and shared by later contexts, while each
 * HeadlessContext owns and destroys only its context.
 */
#include "engine/backend/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>

#include "engine/backend/DriverPinning.h"
#include "engine/render/GL.h"

namespace engine::backend {
namespace {

// The display is the process's connection to the driver: opened once and kept, so that contexts made
// one after another (test suites, previews) do not load and unload the driver each time.
EGLDisplay OpenDisplayOnce();

EGLDisplay OpenDisplay() {
    // The surfaceless platform needs no X server or DRM device; plain eglGetDisplay is the fallback.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A display can be obtained and still fail to initialise; the default display is tried
        // then.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

// Returns with the context already current, or EGL_NO_CONTEXT with nothing left to clean up. The
// API is bound first because eglCreateContext makes a context of the bound API.
EGLContext MakeContext(EGLDisplay display, bool es) {
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return EGL_NO_CONTEXT;
    const EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION,
                              3,
                              EGL_CONTEXT_MINOR_VERSION,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
    const EGLint mobile[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // No config and no surface: everything is drawn into framebuffer objects.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? mobile : desktop);
    if (context == EGL_NO_CONTEXT) return EGL_NO_CONTEXT;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        return EGL_NO_CONTEXT;
    }
    return context;
}

EGLDisplay OpenDisplayOnce() {
    // The initialiser runs on the first call only, so a failed open is remembered too: later calls
    // get the same EGL_NO_DISPLAY without another try.
    static EGLDisplay display = [] {
        EGLDisplay d = OpenDisplay();
        PinLoadedGraphicsDrivers();
        return d;
    }();
    return display;
}

void* Proc(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace

HeadlessContext::HeadlessContext() {
    EGLDisplay display = OpenDisplayOnce();
    if (display == EGL_NO_DISPLAY) throw std::runtime_error("No EGL display for off-screen rendering");
    EGLContext context = MakeContext(display, false);
    // es_ first records that the desktop attempt failed, which is what leads to the GLES attempt.
    es_ = context == EGL_NO_CONTEXT;
    if (es_) context = MakeContext(display, true);
    if (context == EGL_NO_CONTEXT) {
        throw std::runtime_error("Neither an OpenGL 3.3 nor an OpenGL ES 3.0 context can be made off-screen");
    }
    display_ = display;
    context_ = context;
    // The destructor does not run for a constructor that throws, so the context is released here
    // before the error goes on.
    try {
        gl::Load(Proc, es_);
    } catch (...) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        throw;
    }
    // Needs both the current context and the entry points loaded above.
    description_ = std::string(reinterpret_cast<const char*>(gl::glGetString(GL_VERSION))) + " | " +
                   reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER));
}

HeadlessContext::~HeadlessContext() {
    gl::Unload();
    // EGL puts off destroying a context while it is current, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

}  // namespace engine::backend
