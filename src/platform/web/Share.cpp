// Sharing in the page: the file goes to the browser's share sheet (the Web Share API with files) where
// the browser offers one for it, as on a phone; otherwise it is downloaded, which is how a phone hands a
// ".mcworld" to the game. The log line is the desktop's, so scripts and tests read the same.
#include "platform/Share.h"
#include "engine/Log.h"

extern "C" void cubeharbor_share_or_download(const char* path, const char* type);  // platform.js

namespace Utilities {

void ShareAnyFile(const std::string& path) {
    engine::Log::Info("Shared file: " + path);
    if (!path.empty()) cubeharbor_share_or_download(path.c_str(), "application/octet-stream");
}

void ShareMCWorld(const std::string& path) {
    engine::Log::Info("Shared MCWorld: " + path);
    if (!path.empty()) cubeharbor_share_or_download(path.c_str(), "application/octet-stream");
}

}  // namespace Utilities
