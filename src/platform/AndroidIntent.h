#pragma once
// The Android requests behind sharing (compiled only for Android). Android classes are reached over JNI
// through the activity's class loader, which also finds the app's own classes (the file provider and
// io.brixmold.plugins.DeviceInfo, see android/); FindClass on a native thread sees only the system's.
// Java exceptions become formats::IOError.
#include <string>

namespace AndroidIntent {

// Looks up and keeps the classes on first use; later calls do nothing.
void Initialize();
// The share dialog ("Share") for one file, with the text "Created with Cubeharbor for Minecraft. <3".
void IntentShareFile(const std::string& path);
// Opens a world archive in Minecraft, or shares it when Minecraft is not installed.
void IntentOpenMCWorld(const std::string& path);
bool MinecraftIsInstalled();

}  // namespace AndroidIntent
