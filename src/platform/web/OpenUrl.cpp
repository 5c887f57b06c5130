// Opening a web address from the page: a new browser tab, with no hold on this page (noopener). The log
// line and the http/https rule are the desktop's.
#include "platform/OpenUrl.h"
#include "engine/Log.h"

extern "C" void cubeharbor_open_in_new_tab(const char* url);  // platform.js

namespace platform {

bool OpenURL(const std::string& url) {
    engine::Log::Info("Open URL: " + url);
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::Log::Warning("Not opening \"" + url + "\": only web addresses are opened");
        return false;
    }
    cubeharbor_open_in_new_tab(url.c_str());
    return true;
}

}  // namespace platform
