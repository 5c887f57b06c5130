// Opening a web address from the page: a new browser tab, with no hold on this page (noopener). The log
// line and the http/https rule are the desktop's.
#include <emscripten.h>

#include "engine/Log.h"
#include "platform/OpenUrl.h"

namespace platform {
namespace {

EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

}  // namespace

bool OpenURL(const std::string& url) {
    engine::Log::Info("Open URL: " + url);
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::Log::Warning("Not opening \"" + url + "\": only web addresses are opened");
        return false;
    }
    OpenInNewTab(url.c_str());
    return true;
}

}  // namespace platform
