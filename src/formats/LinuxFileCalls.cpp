// The calls themselves, on Linux.
#include "formats/LinuxFileCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace formats {

// AT_FDCWD on both sides makes relative paths count from the working directory; an exchange needs
// both names to exist.
int ExchangePaths(const std::filesystem::path& a, const std::filesystem::path& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

int SyncFileSystem(int fd) {
    return ::syncfs(fd);
}

}  // namespace formats
