// The browser build's: its file system (emscripten's, in memory) has no exchange of two paths, so callers
// take their two renames; and nothing to flush, since the page itself writes the data folder to the
// browser's storage after every change (main/web/site/page.js).
#include <cerrno>

#include "formats/LinuxFileCalls.h"

namespace formats {

int ExchangePaths(const std::filesystem::path&, const std::filesystem::path&) {
    errno = ENOSYS;
    return -1;
}

int SyncFileSystem(int) {
    return 0;
}

}  // namespace formats
