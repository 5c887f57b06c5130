#pragma once
// Starting a desktop helper program (a file manager, a browser) without a shell and without waiting for
// it: the arguments reach it exactly as given, its output is discarded, and it is reaped when it ends.
#include <string>
#include <vector>

namespace platform {

// True when a desktop session is there to show things (DISPLAY or WAYLAND_DISPLAY is set).
bool HasDisplay();

// Starts command[0] (found on PATH) with the rest as its arguments. A program that cannot be started is
// logged and gives false.
bool SpawnDetached(const std::vector<std::string>& command);

}  // namespace platform
