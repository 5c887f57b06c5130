/*
 * Holds the screen size and safe-area insets as plain globals. Both setters clamp, so a reader can
 * divide by width or height without meeting zero.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace engine::Screen {
namespace {
int gWidth = 1280;
int gHeight = 720;
SafeAreaInsets gInsets;
}  // namespace

int width() {
    return gWidth;
}
int height() {
    return gHeight;
}

void SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

SafeAreaInsets safeAreaInsets() {
    return gInsets;
}

// A NaN inset becomes 0 too: std::max keeps its first argument.
void SetSafeAreaInsets(SafeAreaInsets insets) {
    gInsets = {std::max(0.0f, insets.top), std::max(0.0f, insets.right), std::max(0.0f, insets.bottom),
               std::max(0.0f, insets.left)};
}

}  // namespace engine::Screen
