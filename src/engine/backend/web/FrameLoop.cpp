// The page's frame loop: the browser calls `frame` once per display refresh (requestAnimationFrame), since
// a loop that never returns would freeze the page. An error in a frame ends the loop with its message on
// the console, as the desktop's loop ends the run.
#include <emscripten.h>

#include <exception>
#include <iostream>

#include "engine/backend/Backend.h"

extern "C" void cubeharbor_first_frame_drawn();  // backend.js
extern "C" void cubeharbor_frame_loop_ended();

namespace engine::backend {
namespace {

std::function<bool()>& LoopFrame() {
    static std::function<bool()> frame;
    return frame;
}

void OneFrame(void*) {
    static bool first = true;
    bool more = false;
    try {
        more = LoopFrame()();
    } catch (const std::exception& e) {
        std::cerr << "cubeharbor: " << e.what() << "\n";
    }
    if (first && more) cubeharbor_first_frame_drawn();
    first = false;
    if (!more) {
        emscripten_cancel_main_loop();
        cubeharbor_frame_loop_ended();
    }
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
    LoopFrame() = std::move(frame);
    // 0 frames a second: the display's own rate. The caller's stack stays where it is.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
}

}  // namespace engine::backend
