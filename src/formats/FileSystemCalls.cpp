// Linux's renameat2 with RENAME_EXCHANGE, and syncfs.
#include "formats/FileSystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace formats {

int ExchangeNames(const char* first, const char* second) {
    return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
}

int SyncFileSystem(int fd) {
    return ::syncfs(fd);
}

}  // namespace formats
