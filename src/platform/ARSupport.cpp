/*
 * Answers the AR availability question by forwarding to the platform's AR service.
 */
#include "platform/ARSupport.h"

#include "platform/ar/ARSession.h"

namespace Utilities {

bool ARKitIsSupported() {
    return platform::ar::IsSupported();
}

}  // namespace Utilities
