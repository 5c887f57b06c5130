#pragma once
// The bridges to the phones' own AR services, each compiled only on its platform: ARCore
// (ARCoreSession.cpp, Android) and ARKit (ios/ARKitSession.mm, iOS).
#include <memory>

#include "platform/ar/ARSession.h"

namespace platform::ar {

bool ARCoreIsSupported();
std::unique_ptr<Session> StartARCoreSession();

bool ARKitWorldTrackingIsSupported();
std::unique_ptr<Session> StartARKitSession();

}  // namespace platform::ar
