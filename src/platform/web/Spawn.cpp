// The browser build starts no programs: a page cannot, and the command line under node has no desktop
// helpers to hand files to. Sharing and web addresses have their own page bridges (Share.cpp, OpenUrl.cpp).
#include "platform/Spawn.h"
#include "engine/Log.h"

namespace platform {

bool HasDisplay() {
    return false;
}

bool SpawnDetached(const std::vector<std::string>& command) {
    engine::Log::Warning("Not starting \"" + (command.empty() ? std::string() : command[0]) +
                         "\": the browser build starts no programs");
    return false;
}

}  // namespace platform
