// The desktop's frame loop: a plain loop on the main thread, which the window's vertical sync paces.
#include "engine/backend/Backend.h"

namespace engine::backend {

void RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

}  // namespace engine::backend
