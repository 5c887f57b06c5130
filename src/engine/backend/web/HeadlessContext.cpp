// A page has no GL context apart from its canvas's: the off-screen context (EGL) of the desktop's
// --headless runs and `cubeharbor render` does not exist in the browser build, and says so.
#include "engine/backend/HeadlessContext.h"

#include <stdexcept>

namespace engine::backend {

HeadlessContext::HeadlessContext() {
    throw std::runtime_error(
        "off-screen rendering needs the desktop build (EGL); the browser build draws only into its page");
}

HeadlessContext::~HeadlessContext() = default;

}  // namespace engine::backend
