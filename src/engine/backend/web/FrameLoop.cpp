// The page's frame loop: the browser calls `frame` once per display refresh (backend.js), since a loop
// that never returned would freeze the page. RunFrameLoop returns at once and leaves its caller's stack
// alone, so nothing unwinds through the app's frames (which WebAssembly's own exception handling would
// take for a C++ exception). An error in a frame ends the loop with its message on the console, as the
// desktop's loop ends the run.
#include <emscripten.h>

#include <exception>
#include <iostream>

#include "engine/backend/Backend.h"

extern "C" void cubeharbor_start_frames();  // backend.js
extern "C" void cubeharbor_first_frame_drawn();
extern "C" void cubeharbor_frame_loop_ended();

namespace engine::backend {
namespace {

std::function<bool()>& LoopFrame() {
    static std::function<bool()> frame;
    return frame;
}

}  // namespace

bool RunFrameLoop(std::function<bool()> frame) {
    LoopFrame() = std::move(frame);
    cubeharbor_start_frames();
    return false;
}

}  // namespace engine::backend

// One frame, called by backend.js; whether another is wanted.
extern "C" EMSCRIPTEN_KEEPALIVE int cubeharbor_frame() {
    static bool first = true;
    bool more = false;
    try {
        more = engine::backend::LoopFrame()();
    } catch (const std::exception& e) {
        std::cerr << "cubeharbor: " << e.what() << "\n";
    }
    if (first && more) cubeharbor_first_frame_drawn();
    first = false;
    if (!more) {
        engine::backend::LoopFrame() = nullptr;
        cubeharbor_frame_loop_ended();
    }
    return more ? 1 : 0;
}
