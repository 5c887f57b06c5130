// Which AR service a device has: ARCore on Android, ARKit's world tracking on iOS, the simulated room on
// a desktop (the page has its own choice, web/DeviceSession.cpp).
#include "platform/PlatformKind.h"
#include "platform/ar/NativeSessions.h"
#include "platform/ar/SimulatedARSession.h"

namespace platform::ar {

bool DeviceOffersAR() {
#if CUBEHARBOR_PLATFORM_ANDROID
    return ARCoreIsSupported();
#elif CUBEHARBOR_PLATFORM_IOS
    return ARKitWorldTrackingIsSupported();
#else
    return true;
#endif
}

std::unique_ptr<Session> StartDeviceSession() {
#if CUBEHARBOR_PLATFORM_ANDROID
    return StartARCoreSession();
#elif CUBEHARBOR_PLATFORM_IOS
    return StartARKitSession();
#else
    return std::make_unique<SimulatedARSession>();
#endif
}

}  // namespace platform::ar
