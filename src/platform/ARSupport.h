#pragma once
// Whether the device can show creations in AR; the browser hides its AR button when it cannot.
namespace Utilities {

// The desktop's AR viewer always runs (its scene needs no camera service to open); phones answer from
// their AR service.
bool ARKitIsSupported();

}  // namespace Utilities
