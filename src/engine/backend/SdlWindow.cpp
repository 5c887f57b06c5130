// The desktop window: SDL2 video with an OpenGL context, its events fed into engine::Input.
#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/backend/Backend.h"
#include "engine/backend/DriverPinning.h"
#include "engine/backend/KeyNames.h"
#include "engine/render/GL.h"

namespace engine::backend {
namespace {

// Fits SDL's loader to the signature gl::Load takes.
void* Proc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// Owns the window and its GL context. UpdateSize keeps Screen's size and the scale factors in step
// with the window, and PumpEvents relies on both to turn event positions into screen pixels.
class SdlWindow final : public Backend {
  public:
    SdlWindow(const std::string& title, int width, int height) {
        // Input simulates the mouse from the first touch itself; SDL's own doubling is turned off.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("No display for a window: ") + SDL_GetError());
        // With no display SDL falls back to drivers that show nothing; a window nobody can see would run
        // forever. Only a run that asked for such a driver (tests) gets one.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // SDL_VIDEODRIVER in the environment counts as asking for such a driver.
        if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
            // Undoes the init above by hand, as the destructor does not run when the constructor
            // throws.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("No display for a window; run with --headless (and --script) instead");
        }
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        // Desktop GL 3.3 core is tried first, then GLES 3.0. The attributes are set before the
        // window is made because SDL uses them to choose its pixel format, so each attempt gets a
        // new window.
        for (bool es : {false, true}) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                                es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn off-screen and copied in
            window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags);
            // Only a failed context leads to the second attempt; a failed window ends the loop.
            if (!window_) break;
            context_ = SDL_GL_CreateContext(window_);
            if (context_) {
                es_ = es;
                break;
            }
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        // window_ is null here as well, whichever step failed, so the throw leaves no window
        // behind.
        if (!context_) {
            const std::string why = SDL_GetError();
            throw std::runtime_error("Cannot open a window with OpenGL 3.3 or OpenGL ES 3.0: " + why);
        }
        // Ties buffer swaps to the display's refresh. It acts on the current context, which
        // SDL_GL_CreateContext has just set.
        SDL_GL_SetSwapInterval(1);
        PinLoadedGraphicsDrivers();
        gl::Load(Proc, es_);
        // SDL_TEXTINPUT events arrive only while text input is started.
        SDL_StartTextInput();
        // Gives Screen its size and sets the scale factors before the first event is converted.
        UpdateSize();
    }

    ~SdlWindow() override {
        // Runs in reverse: the entry points go while the context still exists, and the context
        // goes before its window.
        gl::Unload();
        SDL_StopTextInput();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        // The video subsystem (and the GL driver it loaded) stays up for the rest of the process: a
        // driver unloaded and loaded again costs time and leaves its allocations behind.
    }

    // Empties the whole queue even after a quit event, so input that arrived with it is still fed.
    bool PumpEvents() override {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    // SDL sends this event for changes made by the user and by the program alike.
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                    break;
                case SDL_MOUSEMOTION:
                    // Mouse events that SDL makes from touches are skipped here and for buttons;
                    // the finger events below already report them.
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        Input::FeedMouseMove(ToScreen(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID) {
                        // The position goes in first, so the press or release happens where the
                        // pointer was even if no motion event came before it.
                        Input::FeedMouseMove(ToScreen(e.button.x, e.button.y));
                        // SDL counts left, middle, right as 1, 2, 3, while Input is fed left 0,
                        // right 1, middle 2. Other buttons become -1 and are dropped.
                        const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                           : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                           : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                                  : -1;
                        if (button >= 0) Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    // A flipped wheel reports the opposite sign; negating it gives one direction
                    // for both settings.
                    Input::FeedWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                                 : e.wheel.preciseY);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                             : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                    // Normalised coordinates from the top left; screen space starts at the lower left.
                    const Vector2 p(e.tfinger.x * static_cast<float>(Screen::width()),
                                    (1.0f - e.tfinger.y) * static_cast<float>(Screen::height()));
                    // On an 800 x 600 screen a finger at (0.25, 0.25) is fed as (200, 450).
                    Input::FeedTouch(static_cast<int>(e.tfinger.fingerId), phase, p);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // Auto-repeat is dropped, so a held key is fed as one press and one release.
                    // Keys without a name are ignored.
                    if (!e.key.repeat)
                        if (const std::string name = KeyNameFromSdl(e.key.keysym.sym); !name.empty())
                            Input::FeedKey(name, e.type == SDL_KEYDOWN);
                    break;
                // Typed characters come separately from key presses, since SDL applies the
                // keyboard layout and modifiers to them.
                case SDL_TEXTINPUT:
                    Input::FeedText(e.text.text);
                    break;
                default:
                    break;
            }
        }
        return open;
    }

    void Present(RenderTexture& frame) override {
        int w = 0, h = 0;
        // Asked for on each frame and in pixels, which can differ from the window size on a
        // high-density display.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // Copies into the back buffer, so it has to come before the swap that shows it.
        frame.BlitToWindow(w, h);
        SDL_GL_SwapWindow(window_);
    }

    bool realTime() const override { return true; }
    std::string description() const override {
        return std::string("window: ") + reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)) + " | " +
               reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER));
    }

  private:
    // Screen works in drawable pixels while mouse events use window units. An 800 x 600 window
    // with a 1600 x 1200 drawable gives a scale of 2 on both axes; a window side of zero gives 1
    // instead of a division by zero.
    void UpdateSize() {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        SDL_GetWindowSize(window_, &ww, &wh);
        Screen::SetSize(w, h);
        scaleX_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
        scaleY_ = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    }
    // Window coordinates (points, from the top left) to screen pixels from the lower left.
    Vector2 ToScreen(int x, int y) const {
        // With a scale of 2 and a screen height of 1200, the window point (10, 0) becomes (20,
        // 1199), the top pixel row, and y = 599 becomes 1.
        return {static_cast<float>(x) * scaleX_,
                static_cast<float>(Screen::height()) - 1.0f - static_cast<float>(y) * scaleY_};
    }

    // Null after a failed attempt, which the constructor's checks rely on.
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // Set by the attempt that succeeded; gl::Load needs it to know the kind of context.
    bool es_ = false;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

}  // namespace

// Errors thrown by the constructor pass through to the caller.
std::unique_ptr<Backend> MakeWindowBackend(const std::string& title, int width, int height) {
    return std::make_unique<SdlWindow>(title, width, height);
}

}  // namespace engine::backend
