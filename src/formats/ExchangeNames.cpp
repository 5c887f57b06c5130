// Linux's renameat2 with RENAME_EXCHANGE.
#include "formats/ExchangeNames.h"

#include <fcntl.h>
#include <stdio.h>

namespace formats {

int ExchangeNames(const char* first, const char* second) {
    return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
}

}  // namespace formats
