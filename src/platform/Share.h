#pragma once
// Handing an exported file to the operating system. Android and iOS show their share dialog (a world
// archive goes straight to Minecraft on Android when it is installed); elsewhere the path is logged and,
// on a desktop with a display, its folder is opened in the file manager (see DesktopReveal.h). Nothing is
// reported back: the user finishes or cancels in the other application. A failing bridge throws
// formats::IOError, which ends the calling export routine.
#include <string>

namespace Utilities {

// Creation packages, mesh files and structure files.
void ShareAnyFile(const std::string& path);
// Bedrock world archives (".mcworld").
void ShareMCWorld(const std::string& path);

}  // namespace Utilities
