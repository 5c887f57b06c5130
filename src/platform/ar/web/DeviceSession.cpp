// The page's AR service: the browser's WebXR `immersive-ar` session where it offers one (the page asks
// `navigator.xr.isSessionSupported('immersive-ar')` before the app starts), the simulated room where it
// does not. Either way the page has AR.
#include "platform/ar/NativeSessions.h"
#include "platform/ar/SimulatedARSession.h"

namespace platform::ar {

bool DeviceOffersAR() {
    return true;
}

std::unique_ptr<Session> StartDeviceSession() {
    if (WebXROffersImmersiveAR()) return StartWebXRSession();
    return std::make_unique<SimulatedARSession>();
}

}  // namespace platform::ar
