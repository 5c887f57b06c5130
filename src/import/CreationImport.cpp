/*
 * Turns a model, a picture or a box of a world into a creation folder. Read chooses the route from
 * the path and brings every source to one form, a cube of kinds with a summary: models and worlds
 * pass through Convert, pictures are filled in directly. The import functions then write the cube
 * and its metadata into a scratch folder beside the destination and publish that last. Reading
 * comes before any folder is made, so input that cannot be read never gets as far as the
 * destination.
 */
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
#include "import/world/WorldImport.h"
#include "model/Palette.h"
#include "storage/Database.h"
#include "storage/MetaDataXml.h"

namespace importing {

namespace {

namespace fs = std::filesystem;

std::string Extension(const fs::path& file) {
    std::string e = file.extension().string();
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char of a non-ASCII name can hold. The dot stays: "House.VOX" gives ".vox".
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
    // Also the error for callers that pass a file IsModelFile refused, so the extensions tested
    // here and there must stay the same.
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
        case KindMatch::How::LegacyBedrockName:
            return "Bedrock 1.12 name";
        case KindMatch::How::Colour:
            return "nearest colour";
        case KindMatch::How::EstimatedColour:
            return "unknown, nearest colour of its name";
    }
    return "";
}

// Pictures and worlds are refused before they are read past this.
constexpr size_t kMaxPictureFileSize = size_t{64} << 20;

// Both converters keep size, cells.Size() and summary.buildSize equal.
struct Converted {
    CreationGrid cells;
    int size = 0;
    ImportSummary summary;
};

// Which placement the cells of a model undo. The game's files and structures (and a Java world) are placed
// as the game grid places them, x and z exchanged and both mirrored (GameGrid.h); a Bedrock world as the
// Bedrock world export places a creation, x as it is and z mirrored. Either way a world or file the app
// wrote comes back as it was.
enum class Placement { GameGrid, BedrockWorld };

// Takes a cell already centred in the cube and keeps it inside: with size 8, a Bedrock world's z
// of 0 becomes 7 and 7 becomes 0.
Vector3i CellOf(const Vector3i& centred, int size, Placement placement) {
    if (placement == Placement::BedrockWorld) return {centred.x, centred.y, size - 1 - centred.z};
    return ExporterImporter::ToGamePosition(centred, size);
}

Converted Convert(const ForeignModel& model, Placement placement = Placement::GameGrid) {
    Converted out;
    // The longest axis sets the cube: a box of 5 x 8 x 4 gives size 8, with dx 1 and dz 2 below.
    // An odd remainder leaves the spare layer on the high side, before the placement is undone.
    out.size = std::max({model.size.x, model.size.y, model.size.z});
    std::vector<KindMatch> matches;
    // Each palette entry is matched once, not each cell. matches, counts and the palette share
    // their indices.
    for (const ForeignBlock& block : model.palette) matches.push_back(MatchBlock(block));
    std::vector<size_t> counts(model.palette.size(), 0);
    out.cells = CreationGrid(out.size);
    // Centred in x and z of the cube, then back from the placement.
    const int dx = (out.size - model.size.x) / 2, dz = (out.size - model.size.z) / 2;
    for (int y = 0; y < model.size.y; ++y)
        for (int z = 0; z < model.size.z; ++z)
            for (int x = 0; x < model.size.x; ++x) {
                const int32_t index = model.cells[model.Index(x, y, z)];
                // Air has a palette entry but the kind Clear. Skipping it before the counting
                // keeps it out of the block total and out of the summary lines; its cell needs no
                // write, since the grid starts Clear.
                if (index < 0 || matches[index].kind == ColorCode::Clear) continue;
                ++counts[index];
                ++out.summary.blocks;
                // y gets no offset, so the model stands on the floor of the cube. Set does not
                // check its cell; the offsets keep x + dx and z + dz below size.
                out.cells.Set(CellOf(Vector3i(x + dx, y, z + dz), out.size, placement), matches[index].kind);
            }
    out.summary.buildSize = out.size;
    const std::vector<std::string> kindNames = Palette::GetAllColorCodeNames();
    size_t unmappedStates = 0, unmappedBlocks = 0;
    for (size_t i = 0; i < model.palette.size(); ++i) {
        // Entries no placed block uses, air among them, get no line.
        if (counts[i] == 0) continue;
        out.summary.lines.push_back(std::to_string(counts[i]) + " x " + DescribeBlock(model.palette[i]) +
                                    " -> " + kindNames[static_cast<int>(matches[i].kind)] + " (" +
                                    HowText(matches[i].how) + ")");
        // Only names that had to be guessed by colour count as unmapped. A voxel colour is matched
        // as Colour and has no name that could have been known.
        if (matches[i].how == KindMatch::How::EstimatedColour) {
            ++unmappedStates;
            unmappedBlocks += counts[i];
        }
    }
    // Two such states with 3 and 4 blocks read "2 block states (7 blocks) have no kind of their
    // own and took the kind of the nearest colour".
    if (unmappedStates > 0)
        out.summary.notes.push_back(
            std::to_string(unmappedStates) + (unmappedStates == 1 ? " block state (" : " block states (") +
            std::to_string(unmappedBlocks) + (unmappedBlocks == 1 ? " block)" : " blocks)") +
            (unmappedStates == 1 ? " has no kind of its own" : " have no kind of their own") +
            " and took the kind of the nearest colour");
    return out;
}

Converted FromPicture(const fs::path& file, const PictureOptions& options) {
    const PictureBlocks picture = ReadPicture(formats::ReadFile(file, kMaxPictureFileSize), options);
    Converted out;
    out.size = picture.buildSize;
    out.cells = CreationGrid(out.size);
    // The positions are used as they come, without centring or CellOf, so they must already lie in
    // the cube of buildSize.
    for (const PositionBlock& block : picture.blocks) out.cells.Set(block.Position(), block.ColorCode());
    out.summary.buildSize = out.size;
    out.summary.blocks = picture.blocks.size();
    out.summary.notes.push_back(
        "a picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
        " blocks, " +
        (options.placement == PicturePlacement::Wall ? "standing as a wall" : "lying on the floor"));
    out.summary.lines = picture.lines;
    return out;
}

Converted Read(const fs::path& path, const ImportOptions& options) {
    if (IsPictureFile(path)) return FromPicture(path, options.picture);
    if (IsModelFile(path)) return Convert(ReadModel(path));
    // A folder without level.dat is no world to IsWorld, yet it goes to ReadWorld too instead of
    // the general error below.
    if (IsWorld(path) || fs::is_directory(path)) {
        const WorldModel world = ReadWorld(path, options.box);
        Converted out = Convert(
            world.model, world.kind == WorldKind::Bedrock ? Placement::BedrockWorld : Placement::GameGrid);
        // The description goes ahead of the note on unmapped states that Convert may have added.
        out.summary.notes.insert(out.summary.notes.begin(), world.description);
        return out;
    }
    throw formats::FormatError(
        path.string() +
        " is nothing this app imports (a model .nbt .schem .litematic .mcstructure .vox, a "
        "picture .png .jpg, or a world: its folder, a .zip or a .mcworld)");
}

// A world folder's name is its own; a file's is its name without the extension.
std::string CreationName(const fs::path& path) {
    const fs::path normal = path.lexically_normal();
    // A path ending in a separator has no filename, so "saves/Home/" is named through its parent
    // path, "saves/Home".
    const fs::path named = normal.has_filename() ? normal : normal.parent_path();
    // A folder keeps its dots: "World 1.2" stays whole, where stem would cut it to "World 1".
    return std::filesystem::is_directory(named) ? named.filename().string() : named.stem().string();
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

bool IsPictureFile(const fs::path& file) {
    const std::string e = Extension(file);
    return e == ".png" || e == ".jpg" || e == ".jpeg";
}

bool IsWorld(const fs::path& path) {
    std::error_code error;
    // The error_code overloads do not throw, so a path that cannot be examined is simply no world.
    // For a folder level.dat alone decides, whatever its extension.
    if (fs::is_directory(path, error)) return fs::is_regular_file(path / "level.dat", error);
    const std::string e = Extension(path);
    return e == ".zip" || e == ".mcworld";
}

bool IsImportable(const fs::path& path) {
    return IsModelFile(path) || IsPictureFile(path) || IsWorld(path);
}

ImportSummary ImportFile(const fs::path& path, const fs::path& destination, const ImportOptions& options) {
    const Converted creation = Read(path, options);
    // The scratch folder is made in the destination's own parent so that publishing can be a
    // rename within one file system.
    formats::ScratchFolder folder(destination.parent_path(), "import");
    WriteCreationFolder(folder.Path(), creation, CreationName(path));
    folder.Publish(destination);
    return creation.summary;
}

ImportSummary ImportModelFile(const fs::path& file, const fs::path& destination) {
    // ReadModel throws for these extensions. Without this call a picture or a world would go on
    // into ImportFile, which accepts both.
    if (!IsModelFile(file)) ReadModel(file);  // names the formats it takes
    return ImportFile(file, destination);
}

StoreImport ImportToLocalStore(const fs::path& path, const ImportOptions& options) {
    const Converted creation = Read(path, options);
    // The store's folder must exist before the scratch folder is made in it.
    fs::create_directories(Database::pathLocalModels());
    const std::string id = Database::GetNewLocalStorageID();
    const fs::path destination = fs::path(Database::pathLocalModels()) / id;
    formats::ScratchFolder folder(destination.parent_path(), "import");
    WriteCreationFolder(folder.Path(), creation, CreationName(path));
    folder.Publish(destination);
    return {id, creation.summary};
}

StoreImport ImportModelToLocalStore(const fs::path& file) {
    if (!IsModelFile(file)) ReadModel(file);
    return ImportToLocalStore(file);
}

ForeignModel ReadModelFile(const fs::path& file) {
    return ReadModel(file);
}

}  // namespace importing
