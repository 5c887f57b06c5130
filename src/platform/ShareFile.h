#pragma once
// The iOS share bridge (ios/ShareFile.mm, built into the iOS app only): presents the system share sheet
// for the file at `message`, a path in the temporary cache folder.
#include <string>

namespace ShareFile {

void CallNativeShare(const std::string& message);

}  // namespace ShareFile
