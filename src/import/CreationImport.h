#pragma once
// What other programs and the game make, as creation folders:
// - models (Java structures .nbt, Sponge schematics .schem, Litematica .litematic, Bedrock structures
//   .mcstructure, voxel files .vox): the build size is the smallest cube that holds the model's box;
//   the box is centred in x and z and stands on y = 0, and the game's orientation is undone the way the
//   exports apply it, so an exported creation comes back as it was;
// - a box of a Minecraft world (a Java world folder or zip, a Bedrock world folder or .mcworld;
//   world/WorldImport.h), placed as a model of that box; a Bedrock world's cells undo the placement of the
//   Bedrock world export (x as it is, z mirrored), so that its worlds come back as they were too;
// - a picture (.png .jpg .jpeg) as pixel art (picture/PictureImport.h).
// The folder is built under a temporary name and renamed into place only when complete: a bad file is a
// formats::FormatError and leaves nothing. The import is a function of a path (and its options), which
// every way a file reaches the app ends in.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "import/ForeignModel.h"
#include "import/picture/PictureImport.h"
#include "import/world/WorldBox.h"

namespace importing {

struct ImportOptions {
    std::optional<WorldBox> box;  // a world's box; none: around its spawn
    PictureOptions picture;
};

struct ImportSummary {
    int buildSize = 0;
    size_t blocks = 0;
    // What was read and how, before the lines: the world's box, the picture's size, the block states
    // that are no kind of ours.
    std::vector<std::string> notes;
    // One line per palette entry in use: "12 x minecraft:oak_log[axis=y] -> OakWood (Java name)".
    std::vector<std::string> lines;
};

// Whether the file's extension is one of the model formats above (case does not matter).
bool IsModelFile(const std::filesystem::path& file);
bool IsPictureFile(const std::filesystem::path& file);
// A folder holding level.dat, or a ".zip" or ".mcworld" file.
bool IsWorld(const std::filesystem::path& path);
// A model, a picture or a world: what ImportFile takes.
bool IsImportable(const std::filesystem::path& path);

// The model in `file`, read by the reader of its extension. Throws formats::FormatError and
// formats::IOError.
ForeignModel ReadModelFile(const std::filesystem::path& file);

// Reads `path` into the creation folder `destination`, which must not exist or be empty. The creation is
// named after the file (or the world's folder). Throws formats::FormatError and formats::IOError.
ImportSummary ImportFile(const std::filesystem::path& path, const std::filesystem::path& destination,
                         const ImportOptions& options = {});
ImportSummary ImportModelFile(const std::filesystem::path& file, const std::filesystem::path& destination);

// The same into a new local creation of the creation store; returns its storage ID.
struct StoreImport {
    std::string storageID;
    ImportSummary summary;
};
StoreImport ImportToLocalStore(const std::filesystem::path& path, const ImportOptions& options = {});
StoreImport ImportModelToLocalStore(const std::filesystem::path& file);

}  // namespace importing
