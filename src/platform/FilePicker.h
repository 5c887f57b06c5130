#pragma once
// Bringing a file into the app from the device. On a desktop the import panel takes a path and a package
// comes on the command line, so there is no picker here. In the page there are no paths to type: the
// browser's file picker, a file dropped on the page, and a file opened with the installed app (the web
// app manifest's file handler) each copy the file into the cache folder and hand over that copy's path.
#include <functional>
#include <string>

namespace platform {

using FileHandedOver = std::function<void(const std::string& path)>;

// Whether ChooseFile shows a picker here.
bool CanChooseFiles();
// Shows the picker for files of these extensions (".nbt,.vox,..."); `chosen` runs with the copy's path
// once the user picked one, and not at all when the user cancels. Call it from a tap's operation: the
// browser shows a picker only shortly after a tap.
void ChooseFile(const std::string& extensions, FileHandedOver chosen);
// What happens to a file handed to the app from outside while it runs (dropped, opened with it).
void SetOpenedFileHandler(FileHandedOver handler);

}  // namespace platform
