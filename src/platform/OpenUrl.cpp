#include "platform/OpenUrl.h"

#include "engine/Log.h"
#include "platform/DesktopReveal.h"
#include "platform/Spawn.h"

namespace platform {

std::vector<std::string> OpenUrlCommand(const std::string& url) {
    return {"xdg-open", url};
}

bool OpenURL(const std::string& url) {
    // The scheme check also keeps the argument from being read as an option of the launcher.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::Log::Warning("Not opening \"" + url + "\": only web addresses are opened");
        return false;
    }
    engine::Log::Info("Open URL: " + url);
    if (!RevealSharedFilesEnabled()) return false;
    return SpawnDetached(OpenUrlCommand(url));
}

}  // namespace platform
