// The page's file system (memory, stored whole by the page) has no exchange of names, so every caller
// takes its fallback, and nothing to flush but the file itself.
#include "formats/FileSystemCalls.h"

#include <unistd.h>

#include <cerrno>

namespace formats {

int ExchangeNames(const char*, const char*) {
    errno = ENOSYS;
    return -1;
}

int SyncFileSystem(int fd) {
    return ::fsync(fd);
}

}  // namespace formats
