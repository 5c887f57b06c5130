// Every sprite a scene file or the code asks for by name is packaged: a name that is in no list and has no
// picture would show an empty image on a button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/shell/SpriteNames.h"
#include "support/BuildTree.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = CUBEHARBOR_SOURCE_DIR;

// The first folder of every sprite name ("Minecraft", "Objects", "Blocks", ...): a quoted text starting
// with one of them names a sprite.
std::set<std::string> SpriteFolders() {
    std::set<std::string> folders = {"Blocks"};
    for (const std::string& name : SpriteNames::All()) folders.insert(name.substr(0, name.find('/')));
    return folders;
}

// Quoted texts that look like sprite names, each with where it stands ("Editor.xml:12").
std::map<std::string, std::string> SpriteNamesIn(const fs::path& root,
                                                 const std::set<std::string>& extensions) {
    // Not the prefixes code completes ("Minecraft/Brushsizes/" + ...) nor placeholders ("Blocks/<Kind>").
    static const std::regex quoted("\"([A-Za-z0-9]+)/([^\"$%{}<>\\\\]*[^\"$%{}<>\\\\/])\"");
    const std::set<std::string> folders = SpriteFolders();
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string())) continue;
        // The list itself builds names from parts; its names are checked whole by the content tests.
        if (entry.path().filename() == "SpriteNames.h") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
                if (folders.count((*it)[1].str()) && !(*it)[2].str().ends_with(".png"))
                    found.emplace(
                        (*it)[1].str() + "/" + (*it)[2].str(),
                        fs::relative(entry.path(), kSource).string() + ":" + std::to_string(number));
    }
    return found;
}

void ExpectPackaged(const std::map<std::string, std::string>& names) {
    for (const auto& [name, where] : names)
        EXPECT_TRUE(fs::is_regular_file(test_support::BuiltAssetFolder() / SpriteNames::AssetPath(name)))
            << where << ": no sprite \"" << name << "\"";
}

TEST(SpritesInUse, EverySpriteTheSceneFilesNameIsPackaged) {
    const auto names = SpriteNamesIn(kSource / "assets" / "Scenes", {".xml"});
    EXPECT_FALSE(names.empty()) << "the scanner finds the scenes' sprites";
    ExpectPackaged(names);
}

TEST(SpritesInUse, EverySpriteTheCodeNamesIsPackaged) {
    const auto names = SpriteNamesIn(kSource / "src" / "app", {".cpp", ".h"});
    EXPECT_TRUE(names.count("Minecraft/Sound_off")) << "the scanner finds the code's sprites";
    ExpectPackaged(names);
}

}  // namespace
}  // namespace app::test
