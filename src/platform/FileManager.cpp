/*
 * Reports whether this build targets a desktop, decided at compile time.
 */
#include "platform/DesktopReveal.h"
#include "platform/PlatformKind.h"

namespace platform {

bool HasFileManager() {
    return CUBEHARBOR_PLATFORM_DESKTOP;
}

}  // namespace platform
