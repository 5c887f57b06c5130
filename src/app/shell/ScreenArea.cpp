#include "app/shell/ScreenArea.h"

namespace ScreenArea {

bool SafeAreaDiffers() {
    // The desktop backends report no safe-area insets; a phone backend measures them here, once.
    static const bool differs = false;
    return differs;
}

}  // namespace ScreenArea
