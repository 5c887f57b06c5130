// The browser build's "executable": under node the command line's script, whose folder holds the assets
// as the desktop executable's does; a page has none (it names its folders itself).
#include <cstdlib>
#include <memory>

#include "engine/backend/ExecutablePath.h"

extern "C" char* cubeharbor_script_path();  // backend.js

namespace engine::backend {

std::filesystem::path ExecutablePath() {
    const std::unique_ptr<char, decltype(&std::free)> path(cubeharbor_script_path(), &std::free);
    return path ? std::filesystem::path(path.get()) : std::filesystem::path();
}

}  // namespace engine::backend
