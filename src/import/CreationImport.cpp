#include "import/CreationImport.h"

#include <algorithm>
#include <cctype>

#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Scratch.h"
#include "import/BlockMatcher.h"
#include "import/ForeignModel.h"
#include "import/ImportedCreationFile.h"
#include "import/PlacedModel.h"
#include "model/Palette.h"
#include "storage/Database.h"
#include "storage/MetaDataXml.h"

namespace importing {

namespace {

namespace fs = std::filesystem;

std::string Extension(const fs::path& file) {
    std::string e = file.extension().string();
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

}  // namespace

ForeignModel ReadModelFile(const fs::path& file) {
    const std::string e = Extension(file);
    if (e == ".nbt") return ReadStructureNbt(ModelBytes(file, kMaxModelFileSize));
    if (e == ".schem") return ReadSchematic(ModelBytes(file, kMaxModelFileSize));
    if (e == ".litematic") return ReadLitematic(ModelBytes(file, kMaxModelFileSize));
    if (e == ".mcstructure") return ReadMcstructure(ModelBytes(file, kMaxModelFileSize));
    if (e == ".vox") return ReadVox(formats::ReadFile(file, kMaxModelFileSize));
    throw formats::FormatError(file.string() +
                               " is not a model file this app imports (.nbt, .schem, .litematic, "
                               ".mcstructure, .vox)");
}

namespace {

const char* HowText(KindMatch::How how) {
    switch (how) {
        case KindMatch::How::JavaName:
            return "Java name";
        case KindMatch::How::BedrockName:
            return "Bedrock name";
        case KindMatch::How::Colour:
            return "nearest colour";
        case KindMatch::How::EstimatedColour:
            return "unknown, nearest colour of its name";
    }
    return "";
}

ImportSummary Summarise(const PlacedModel& model) {
    ImportSummary summary{model.BuildSize(), model.BlockCount(), {}};
    const std::vector<std::string> kindNames = Palette::GetAllColorCodeNames();
    for (size_t i = 0; i < model.Palette().size(); ++i) {
        const KindMatch& match = model.Matches()[i];
        if (model.Counts()[i] > 0)
            summary.lines.push_back(
                std::to_string(model.Counts()[i]) + " x " + DescribeBlock(model.Palette()[i]) + " -> " +
                kindNames[static_cast<int>(match.kind)] + " (" + HowText(match.how) + ")");
    }
    return summary;
}

// The model read and placed, its summary, and the creation folder written into a scratch folder beside
// `destination` that takes its place only when complete.
ImportSummary ImportInto(const fs::path& file, const fs::path& destination) {
    const PlacedModel model(ReadModelFile(file));
    formats::ScratchFolder folder(destination.parent_path(), "import");
    WriteImportedCreationFile(Database::GetBrixmoldFilePath(folder.Path().string(), true), model);
    const std::string xml = storage::EncodeMetaDataXml({file.stem().string(), std::nullopt});
    formats::WriteFileAtomically(folder.Path() / Database::kMetaDataFileName,
                                 std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
    folder.Publish(destination);
    return Summarise(model);
}

}  // namespace

bool IsModelFile(const fs::path& file) {
    const std::string e = Extension(file);
    return e == ".nbt" || e == ".schem" || e == ".litematic" || e == ".mcstructure" || e == ".vox";
}

ImportSummary ImportModelFile(const fs::path& file, const fs::path& destination) {
    return ImportInto(file, destination);
}

StoreImport ImportModelToLocalStore(const fs::path& file) {
    fs::create_directories(Database::pathLocalModels());
    const std::string id = Database::GetNewLocalStorageID();
    return {id, ImportInto(file, fs::path(Database::pathLocalModels()) / id)};
}

}  // namespace importing
