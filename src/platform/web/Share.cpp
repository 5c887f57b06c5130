// Sharing in the page: the file goes to the browser's share sheet (the Web Share API with files) where
// the browser offers one for it, as on a phone; otherwise it is downloaded, which is how a phone hands a
// ".mcworld" to the game. The log line is the desktop's, so scripts and tests read the same.
#include <emscripten.h>

#include "engine/Log.h"
#include "platform/Share.h"

namespace Utilities {
namespace {

// The share sheet needs the tap that started the export; the export ran in a later frame, within the
// browser's grace time for such a tap. A refused or failed share falls back to the download.
EM_JS(void, ShareOrDownload, (const char* pathText, const char* typeText), {
    const path = UTF8ToString(pathText);
    const type = UTF8ToString(typeText);
    const name = path.substring(path.lastIndexOf("/") + 1);
    const bytes = FS.readFile(path);
    const file = new File([bytes], name, { type });
    const download = () = > {
        const url = URL.createObjectURL(file);
        const link = document.createElement("a");
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() = > URL.revokeObjectURL(url), 60000);
    };
    if (navigator.canShare && navigator.canShare({files : [file]})) {
        navigator.share({files : [file], title : name}).catch((error) = > {
            if (error.name != = "AbortError") download();
        });
    } else {
        download();
    }
});

}  // namespace

void ShareAnyFile(const std::string& path) {
    engine::Log::Info("Shared file: " + path);
    if (!path.empty()) ShareOrDownload(path.c_str(), "application/octet-stream");
}

void ShareMCWorld(const std::string& path) {
    engine::Log::Info("Shared MCWorld: " + path);
    if (!path.empty()) ShareOrDownload(path.c_str(), "application/octet-stream");
}

}  // namespace Utilities
