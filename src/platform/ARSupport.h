#pragma once
// Whether the device can show creations in AR; the browser hides its AR button when it cannot.
namespace Utilities {

// Answers from the platform's AR service (platform/ar/ARSession.h): ARKit's world tracking on iOS, an
// installed ARCore on Android, the simulated service on a desktop.
bool ARKitIsSupported();

}  // namespace Utilities
