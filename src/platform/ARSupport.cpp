#include "platform/ARSupport.h"

#include "platform/PlatformKind.h"

namespace Utilities {

// Phones need their AR service's answer; without one they cannot show AR.
bool ARKitIsSupported() {
    return CUBEHARBOR_PLATFORM_DESKTOP;
}

}  // namespace Utilities
