// The exchange through Linux's renameat2.
#include "formats/PathExchange.h"

#include <fcntl.h>
#include <stdio.h>

namespace formats {

int ExchangePaths(const std::filesystem::path& a, const std::filesystem::path& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

}  // namespace formats
