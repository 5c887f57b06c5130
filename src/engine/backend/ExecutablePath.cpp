// The desktop's running executable, as the kernel names it.
#include "engine/backend/ExecutablePath.h"

namespace engine::backend {

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace engine::backend
