// The page's file picker and the files handed to the page (dropped on it, or opened with the installed
// app): platform.js reads the file the browser gives it, writes it into the cache folder under its own
// name and calls back here with that path.
#include "platform/FilePicker.h"

#include <emscripten.h>

#include "engine/Log.h"

extern "C" void cubeharbor_choose_file(const char* extensions);  // platform.js

namespace platform {
namespace {

FileHandedOver& Chosen() {
    static FileHandedOver chosen;
    return chosen;
}

FileHandedOver& Opened() {
    static FileHandedOver opened;
    return opened;
}

}  // namespace

bool CanChooseFiles() {
    return true;
}

void ChooseFile(const std::string& extensions, FileHandedOver chosen) {
    Chosen() = std::move(chosen);
    cubeharbor_choose_file(extensions.c_str());
}

void SetOpenedFileHandler(FileHandedOver handler) {
    Opened() = std::move(handler);
}

}  // namespace platform

// From platform.js, between frames: `chosen` is 1 for the picker's file, 0 for a file handed over.
extern "C" EMSCRIPTEN_KEEPALIVE void cubeharbor_file_arrived(const char* path, int chosen) {
    platform::FileHandedOver handler = chosen ? std::move(platform::Chosen()) : platform::Opened();
    if (chosen) platform::Chosen() = nullptr;
    if (handler)
        handler(path);
    else
        engine::Log::Warning(std::string("Nothing takes the file ") + path + " now");
}
