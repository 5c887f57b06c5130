// In the page the GL is the browser's WebGL: there is no driver library of ours to keep loaded.
#include "engine/backend/DriverPinning.h"

namespace engine::backend {

void PinLoadedGraphicsDrivers() {}

}  // namespace engine::backend
