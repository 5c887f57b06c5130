// The page's file system has no exchange of names: every caller takes its fallback.
#include "formats/ExchangeNames.h"

#include <cerrno>

namespace formats {

int ExchangeNames(const char*, const char*) {
    errno = ENOSYS;
    return -1;
}

}  // namespace formats
