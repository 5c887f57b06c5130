// The browser's file system (emscripten's) has no exchange of two paths: callers take their two renames.
#include <cerrno>

#include "formats/PathExchange.h"

namespace formats {

int ExchangePaths(const std::filesystem::path&, const std::filesystem::path&) {
    errno = ENOSYS;
    return -1;
}

}  // namespace formats
