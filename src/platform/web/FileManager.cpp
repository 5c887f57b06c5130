// The page keeps its files in the browser's storage; a saved file reaches the user as a download.
#include "platform/DesktopReveal.h"

namespace platform {

bool HasFileManager() {
    return false;
}

}  // namespace platform
