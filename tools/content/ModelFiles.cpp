#include "content/ModelFiles.h"

#include <stdexcept>

#include "common/AssetFile.h"
#include "common/InputFile.h"
#include "content/ModelScript.h"
#include "storage/CreationFile.h"
#include "storage/Database.h"
#include "storage/MetaDataXml.h"

namespace content {

ModelSource LoadModel(const std::filesystem::path& sourceRoot, const ModelEntry& entry) {
    const std::filesystem::path path = sourceRoot / entry.Script();
    return RunModelScript(assetgen::ReadTextFile(path), path.string());
}

void WriteModelFiles(const std::filesystem::path& assets, const ModelEntry& entry, const ModelSource& model) {
    const std::filesystem::path folder = assets / entry.folder;
    // Objects keep their front at +z, which the object tool turns towards the camera; the others are
    // shown as they are, so they face the editor's camera at the -z side.
    const Database::CreationContent content =
        entry.group == ModelGroup::Object ? model.Content() : TurnedHalfRound(model.Content());
    assetgen::WriteAsset(folder / Database::kBrixmoldFileName,
                         storage::EncodeCreationFile(content.activeBlocks, content.size, content.shapes));
    if (entry.group != ModelGroup::Featured) return;
    if (model.name.empty() || model.description.empty())
        throw std::runtime_error("the featured creation " + entry.label + " needs a name and an about line");
    const std::string xml = storage::EncodeMetaDataXml({model.name, model.description});
    assetgen::WriteAsset(folder / Database::kMetaDataFileName,
                         std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
}

}  // namespace content
