#pragma once
// Opening a web address in the system browser (the print partner's basket page, the menu's links). The
// address is always logged as "Open URL: ADDRESS"; on a desktop it is then handed to "xdg-open" as one
// argument, without a shell, under the same switch that shows shared files (DesktopReveal.h: on with a
// display, off in tests and headless runs). Phones would hand it to their browser intent here.
#include <string>
#include <vector>

namespace platform {

// {"xdg-open", url}.
std::vector<std::string> OpenUrlCommand(const std::string& url);

// Only http and https addresses are opened; anything else is logged and refused (false). Returns whether
// a browser was started.
bool OpenURL(const std::string& url);

}  // namespace platform
