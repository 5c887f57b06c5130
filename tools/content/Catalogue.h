#pragma once
// Every content model the app packages, and where its script and its files live. Scripts sit in the
// source tree in the same folders as the files they become in the assets:
//   ObjectModels/<Pack>/<Item>.model  ->  ObjectModels/<Pack>/<Item>/Data.brixmold
//   MenuModels/<Name>.model           ->  MenuModels/<Name>/Data.brixmold
//   FeaturedModels/<Name>.model       ->  FeaturedModels/<Name>/Data.brixmold, MetaData.xml, Preview.png
// The featured creations are those of the list FeaturedModels/FeaturedModels.txt (one name a line, '#'
// comments), which is packaged as it stands.
#include <filesystem>
#include <string>
#include <vector>

namespace content {

enum class ModelGroup { Object, Menu, Featured };

struct ModelEntry {
    ModelGroup group;
    std::string folder;  // asset folder: "ObjectModels/BasicPack/House"
    std::string label;   // for people: "BasicPack House", "Pingis"

    std::filesystem::path Script() const { return folder + ".model"; }
};

inline constexpr const char* kFeaturedListFile = "FeaturedModels/FeaturedModels.txt";

// The 47 objects stamped from a model (every ChestObject but the generated trees), in value order.
std::vector<ModelEntry> ObjectModels();
// The start screen's demo models, in the order the menu lists them.
std::vector<ModelEntry> MenuModels();
// The names of a featured list file's text, in the order written. Throws std::runtime_error for a name
// that is not a plain folder name.
std::vector<std::string> ParseFeaturedList(const std::string& text);
// The featured creations of the list in `sourceRoot`, in list order.
std::vector<ModelEntry> FeaturedModels(const std::filesystem::path& sourceRoot);

}  // namespace content
