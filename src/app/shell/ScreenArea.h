#pragma once
// Whether the device's safe area (the screen without notches and rounded corners) differs from the full
// screen; screens then take their notched-phone layout. The insets come from engine::Screen: the page
// reads them from the browser (env(safe-area-inset-*)); a desktop window has none unless --safe-area
// sets them.
namespace engine::ui {
class Canvas;
}

namespace ScreenArea {
bool SafeAreaDiffers();
// The notched layout of a screen whose parts hang on the canvas's edges: every child of the canvas that
// is anchored to the top edge moves down by the top inset, to the bottom edge up by the bottom inset
// (and so for left and right), and one that spans the canvas shrinks to the safe area, so nothing sits
// under the notch or the home indicator.
void FitToSafeArea(engine::ui::Canvas& canvas);
}  // namespace ScreenArea
