// The app in a browser page. The page script (site/page.js) lays out the folders before this runs: the
// data folder "/data" loaded from the browser's storage, the cache "/cache" in memory, the packaged
// assets "/assets" fetched once; it passes them, the language and the size as the app's usual options.
// From here on the app is the desktop's: the same options, scenes and frame loop (which in a page hands
// each frame to the browser and never returns).
#include <filesystem>

#include "app/menu/Menu.h"
#include "app/shell/SceneServices.h"
#include "platform/FilePicker.h"

int RunApp(int argc, char** argv);

namespace {

// A file dropped on the page or opened with the installed app goes where Import takes it; a package
// that arrives while the menu is not showing is offered when it shows, as one from the command line.
void HandOver(const std::string& path) {
    if (::Menu* menu = Utilities::Menu())
        menu->ImportFile(path);
    else if (std::filesystem::path(path).extension() == ".mcharbor")
        Menu::desktopInboxFile() = path;
}

}  // namespace

int main(int argc, char** argv) {
    platform::SetOpenedFileHandler(HandOver);
    return RunApp(argc, argv);
}
