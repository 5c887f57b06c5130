#pragma once
// Whether the device's safe area (the screen without notches and rounded corners) differs from the full
// screen; screens then take their notched-phone layout. Computed once and kept. A desktop window has no
// notch, so here it is always false.
namespace ScreenArea {
bool SafeAreaDiffers();
}
