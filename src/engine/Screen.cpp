/*
 * Stores the screen size, 1280 by 720 until SetSize is called, and keeps both sides positive.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace engine::Screen {
namespace {
int gWidth = 1280;
int gHeight = 720;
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

}  // namespace engine::Screen
