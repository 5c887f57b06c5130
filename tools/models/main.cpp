// Build step: turns the model scripts into the packaged object, demo and featured models.
//   content_models <script-folder> <asset-folder>
// writes ObjectModels/<Pack>/<Item>/Data.brixmold, MenuModels/<Name>/Data.brixmold,
// FeaturedModels/<Name>/{Data.brixmold,MetaData.xml} and FeaturedModels/FeaturedModels.txt. A script
// that no list names is an error too, so nothing is written and then forgotten.
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>

#include "common/AssetFile.h"
#include "common/InputFile.h"
#include "content/Catalogue.h"
#include "content/ModelFiles.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: content_models <script-folder> <asset-folder>\n";
        return 2;
    }
    try {
        const fs::path scripts = argv[1], assets = argv[2];
        std::vector<content::ModelEntry> entries = content::ObjectModels();
        for (auto group : {content::MenuModels(), content::FeaturedModels(scripts)})
            entries.insert(entries.end(), group.begin(), group.end());
        std::set<fs::path> expected;
        for (const content::ModelEntry& entry : entries) {
            content::WriteModelFiles(assets, entry, content::LoadModel(scripts, entry));
            expected.insert(scripts / entry.Script());
        }
        for (const auto& file : fs::recursive_directory_iterator(scripts))
            if (file.path().extension() == ".model" && !expected.contains(file.path()))
                throw std::runtime_error(file.path().string() + " is no object, demo or featured model");
        const std::string bytes = assetgen::ReadTextFile(scripts / content::kFeaturedListFile);
        assetgen::WriteAsset(assets / content::kFeaturedListFile,
                             std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    } catch (const std::exception& error) {
        std::cerr << "content_models: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
