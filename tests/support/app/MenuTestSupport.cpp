/*
 * Composes script text for menu runs and works directly on the creation folders under
 * data/Models/Local. The script helpers only return lines; nothing is clicked or written until a
 * run executes them.
 */
#include "MenuTestSupport.h"

#include <cstdlib>

namespace app::test {

std::string SaveAndLeaveEditor(const std::string& name) {
    return "click OptionsButton\nframes 2\nclick SaveAndQuitButton\nframes 2\n" +
           (name.empty() ? std::string() : "click SaveNameInputField\ntext " + name + "\nframes 2\n") +
           "click SaveButton\nframes 10\n";
}

void AddCreation(const TempFolder& dir, const std::string& featured, const std::string& id) {
    const fs::path target = dir / "data" / "Models" / "Local" / id;
    fs::create_directories(target);
    // copy_file throws if the target file exists, so an id can be added only once per folder.
    for (const char* file : {"Data.brixmold", "MetaData.xml", "Preview.png"})
        fs::copy_file(BuiltAssetFolder() / "FeaturedModels" / featured / file, target / file);
}

std::string NameOf(const TempFolder& dir, const std::string& id) {
    const fs::path file = dir / "data" / "Models" / "Local" / id / "MetaData.xml";
    const std::string xml = ReadText(file);
    const size_t open = xml.find("<name>"), close = xml.find("</name>");
    // 6 is the length of "<name>". In "<name>Tower</name>" open is 0 and close is 11, which gives
    // 5 characters from position 6. XML escapes are returned undecoded.
    return open == std::string::npos ? "" : xml.substr(open + 6, close - open - 6);
}

std::string Shot(const TempFolder& dir, const std::string& name) {
    if (const char* keep = std::getenv("CUBEHARBOR_KEEP_SCREENSHOTS"))
        return "screenshot " + (fs::path(keep) / (name + ".png")).string() + "\n";
    return "screenshot " + (dir / (name + ".png")).string() + "\n";
}

std::string TextsStep(const TempFolder& dir, const std::string& name) {
    return "texts " + (dir / (name + ".jsonl")).string() + "\n";
}

std::string TextOf(const std::multimap<std::string, std::string>& texts, const std::string& object) {
    auto it = texts.find(object);
    return it == texts.end() ? "<none>" : it->second;
}

}  // namespace app::test
