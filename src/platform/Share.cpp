/*
 * Passes a path to the one share bridge the preprocessor selects for the build; the two functions
 * differ on Android, where a world archive takes its own intent, and in the desktop log text, and
 * on the desktop an empty path is still logged but nothing is revealed.
 */
#include "platform/Share.h"

#include "platform/PlatformKind.h"

#if CUBEHARBOR_PLATFORM_ANDROID
#include "platform/AndroidIntent.h"
#elif CUBEHARBOR_PLATFORM_IOS
#include "platform/ShareFile.h"
#else
#include "engine/Log.h"
#include "platform/DesktopReveal.h"
#endif

namespace Utilities {

void ShareAnyFile(const std::string& path) {
#if CUBEHARBOR_PLATFORM_ANDROID
    AndroidIntent::IntentShareFile(path);
#elif CUBEHARBOR_PLATFORM_IOS
    ShareFile::CallNativeShare(path);
#else
    engine::Log::Info("Shared file: " + path);
    if (!path.empty()) platform::RevealInFileManager(path);
#endif
}

void ShareMCWorld(const std::string& path) {
#if CUBEHARBOR_PLATFORM_ANDROID
    AndroidIntent::IntentOpenMCWorld(path);
#elif CUBEHARBOR_PLATFORM_IOS
    ShareFile::CallNativeShare(path);
#else
    engine::Log::Info("Shared MCWorld: " + path);
    if (!path.empty()) platform::RevealInFileManager(path);
#endif
}

}  // namespace Utilities
