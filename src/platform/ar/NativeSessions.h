#pragma once
// The bridges to the devices' own AR services, each compiled only on its platform: ARCore
// (ARCoreSession.cpp, Android), ARKit (ios/ARKitSession.mm, iOS) and WebXR (web/WebXRSession.cpp, the
// page); and the choice among them (DeviceSession.cpp, web/DeviceSession.cpp).
#include <memory>

#include "platform/ar/ARSession.h"

namespace platform::ar {

bool DeviceOffersAR();
std::unique_ptr<Session> StartDeviceSession();

bool ARCoreIsSupported();
std::unique_ptr<Session> StartARCoreSession();

bool ARKitWorldTrackingIsSupported();
std::unique_ptr<Session> StartARKitSession();

bool WebXROffersImmersiveAR();
std::unique_ptr<Session> StartWebXRSession();

}  // namespace platform::ar
