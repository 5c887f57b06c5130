#pragma once
// What the frame loop needs from a platform: events into engine::Input, a GL context, and a place to
// show finished frames. The SDL window and the headless context are the two kinds.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderTexture.h"

namespace engine::backend {

class Backend {
  public:
    virtual ~Backend() = default;
    // Feeds the events that arrived since the last call into engine::Input and keeps engine::Screen's
    // size current. Returns false once the user asked to quit (closed the window).
    virtual bool PumpEvents() = 0;
    // Shows a finished frame (the window scales it to its drawable size).
    virtual void Present(RenderTexture& frame) = 0;
    // Real time advances between frames (a window) or not (headless runs use fixed steps).
    virtual bool realTime() const = 0;
    virtual std::string description() const = 0;
};

// Calls `frame` until it returns false. The desktop loops on the calling thread and returns then; the page
// hands `frame` to the browser's per-frame callback and never returns (the stack of the caller stays as it
// is, so what the caller holds lives on while the page does).
void RunFrameLoop(std::function<bool()> frame);

// A window of `width` x `height` pixels with a GL 3.3 core context (or GLES 3.0). Throws
// std::runtime_error when there is no display or no context.
std::unique_ptr<Backend> MakeWindowBackend(const std::string& title, int width, int height);
// No display: an off-screen GL context; engine::Screen is set to `width` x `height`.
std::unique_ptr<Backend> MakeHeadlessBackend(int width, int height);

}  // namespace engine::backend
