// The desktop has no file picker of ours: the import panel takes a path, and the desktop hands packages
// over on the command line (DesktopEntry.h), before the app runs.
#include "platform/FilePicker.h"

#include <stdexcept>

namespace platform {

bool CanChooseFiles() {
    return false;
}

void ChooseFile(const std::string&, FileHandedOver) {
    throw std::logic_error("no file picker on the desktop: the import panel takes a path");
}

void SetOpenedFileHandler(FileHandedOver) {}

}  // namespace platform
