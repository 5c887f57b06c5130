#pragma once
// Where the running program is: the packaged assets and the desktop entry are found from it.
#include <filesystem>

namespace engine::backend {

// The desktop's executable (/proc/self/exe); under node the command line's script (cubeharbor.js); in
// a page nothing (an empty path). Empty too when the system cannot say.
std::filesystem::path ExecutablePath();

}  // namespace engine::backend
