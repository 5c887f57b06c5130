/*
 * Lists the content models as entries of group, asset folder and label. Objects come from walking
 * enum values, menu models from a name table. Featured ones come from a text file, parsed afresh
 * on each call.
 */
#include "content/Catalogue.h"

#include <sstream>
#include <stdexcept>

#include "app/menu/MenuModels.h"
#include "common/InputFile.h"
#include "editing/ChestObject.h"

namespace content {

std::vector<ModelEntry> ObjectModels() {
    std::vector<ModelEntry> entries;
    for (int value = 0; value < kChestObjectCount; ++value) {
        const auto obj = static_cast<ChestObject>(value);
        // Generated trees are skipped first; every value left must have a name, since the lookup
        // below is dereferenced.
        if (ChestObjects::IsGeneratedTree(obj)) continue;
        const ChestObjects::Name name = *ChestObjects::GetName(obj);
        entries.push_back({ModelGroup::Object, ChestObjects::ModelPath(obj),
                           std::string(name.pack) + " " + std::string(name.item)});
    }
    return entries;
}

std::vector<ModelEntry> MenuModels() {
    std::vector<ModelEntry> entries;
    for (std::string_view name : app::kMenuModelNames)
        entries.push_back(
            {ModelGroup::Menu, std::string(app::kMenuModelFolder) + std::string(name), std::string(name)});
    return entries;
}

std::vector<std::string> ParseFeaturedList(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // With the tail trimmed, a line of just "\r" is blank here; leading spaces stay, so " # x"
        // counts as a name.
        if (line.empty() || line.front() == '#') continue;
        // A name becomes one folder under FeaturedModels/, so "a/b" or ".." throws and no partial
        // list is returned.
        if (line.find_first_of("/\\") != std::string::npos || line == "." || line == "..")
            throw std::runtime_error("\"" + line + "\" in the featured list is not a folder name");
        names.push_back(line);
    }
    return names;
}

std::vector<ModelEntry> FeaturedModels(const std::filesystem::path& sourceRoot) {
    std::vector<ModelEntry> entries;
    for (const std::string& name : ParseFeaturedList(assetgen::ReadTextFile(sourceRoot / kFeaturedListFile)))
        entries.push_back({ModelGroup::Featured, "FeaturedModels/" + name, name});
    return entries;
}

}  // namespace content
