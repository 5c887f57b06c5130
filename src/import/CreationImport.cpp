#include "import/CreationImport.h"

#include <algorithm>
#include <cctype>

#include "export/GameGrid.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Scratch.h"
#include "import/BlockMatcher.h"
#include "import/CreationGrid.h"
#include "import/ForeignModel.h"
#include "import/ImportedCreationFile.h"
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

ForeignModel ReadModel(const fs::path& file) {
    const std::string e = Extension(file);
    // The NBT formats are read from the file as they are walked, the others whole.
    if (e == ".nbt") return ReadStructureNbt(ModelBytes(file, kMaxModelFileSize));
    if (e == ".schem") return ReadSchematic(ModelBytes(file, kMaxModelFileSize));
    if (e == ".litematic") return ReadLitematic(ModelBytes(file, kMaxModelFileSize));
    if (e == ".mcstructure") return ReadMcstructure(ModelBytes(file, kMaxModelFileSize));
    if (e == ".vox") return ReadVox(formats::ReadFile(file, kMaxModelFileSize));
    throw formats::FormatError(file.string() +
                               " is not a model file this app imports (.nbt, .schem, .litematic, "
                               ".mcstructure, .vox)");
}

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

struct Converted {
    CreationGrid cells;
    int size = 0;
    ImportSummary summary;
};

Converted Convert(const ForeignModel& model) {
    Converted out;
    out.size = std::max({model.size.x, model.size.y, model.size.z});
    std::vector<KindMatch> matches;
    for (const ForeignBlock& block : model.palette) matches.push_back(MatchBlock(block));
    std::vector<size_t> counts(model.palette.size(), 0);
    out.cells = CreationGrid(out.size);
    // Centred in x and z of the cube, then back from the game's orientation.
    const int dx = (out.size - model.size.x) / 2, dz = (out.size - model.size.z) / 2;
    for (int y = 0; y < model.size.y; ++y)
        for (int z = 0; z < model.size.z; ++z)
            for (int x = 0; x < model.size.x; ++x) {
                const int32_t index = model.cells[model.Index(x, y, z)];
                if (index < 0 || matches[index].kind == ColorCode::Clear) continue;
                ++counts[index];
                ++out.summary.blocks;
                out.cells.Set(ExporterImporter::ToGamePosition(Vector3i(x + dx, y, z + dz), out.size),
                              matches[index].kind);
            }
    out.summary.buildSize = out.size;
    const std::vector<std::string> kindNames = Palette::GetAllColorCodeNames();
    for (size_t i = 0; i < model.palette.size(); ++i)
        if (counts[i] > 0)
            out.summary.lines.push_back(std::to_string(counts[i]) + " x " + DescribeBlock(model.palette[i]) +
                                        " -> " + kindNames[static_cast<int>(matches[i].kind)] + " (" +
                                        HowText(matches[i].how) + ")");
    return out;
}

void WriteCreationFolder(const fs::path& folder, const Converted& creation, const std::string& name) {
    WriteImportedCreationFile(Database::GetBrixmoldFilePath(folder.string(), true), creation.cells);
    const std::string xml = storage::EncodeMetaDataXml({name, std::nullopt});
    formats::WriteFileAtomically(folder / Database::kMetaDataFileName,
                                 std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
}

}  // namespace

bool IsModelFile(const fs::path& file) {
    const std::string e = Extension(file);
    return e == ".nbt" || e == ".schem" || e == ".litematic" || e == ".mcstructure" || e == ".vox";
}

ImportSummary ImportModelFile(const fs::path& file, const fs::path& destination) {
    const Converted creation = Convert(ReadModel(file));
    formats::ScratchFolder folder(destination.parent_path(), "import");
    WriteCreationFolder(folder.Path(), creation, file.stem().string());
    folder.Publish(destination);
    return creation.summary;
}

StoreImport ImportModelToLocalStore(const fs::path& file) {
    const Converted creation = Convert(ReadModel(file));
    fs::create_directories(Database::pathLocalModels());
    const std::string id = Database::GetNewLocalStorageID();
    const fs::path destination = fs::path(Database::pathLocalModels()) / id;
    formats::ScratchFolder folder(destination.parent_path(), "import");
    WriteCreationFolder(folder.Path(), creation, file.stem().string());
    folder.Publish(destination);
    return {id, creation.summary};
}

ForeignModel ReadModelFile(const fs::path& file) {
    return ReadModel(file);
}

}  // namespace importing
