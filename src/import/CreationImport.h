#pragma once
// Models from other programs (Java structures .nbt, Sponge schematics .schem, Litematica .litematic,
// Bedrock structures .mcstructure, voxel files .vox) made into creation folders. The build size is the
// smallest cube that holds the model's box; the box is centred in x and z and stands on y = 0, and the
// game's orientation is undone the way the exports apply it, so an exported creation comes back as it
// was. The folder is built under a temporary name and renamed into place only when complete: a bad file
// is a formats::FormatError and leaves nothing.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "import/ForeignModel.h"

namespace importing {

struct ImportSummary {
    int buildSize = 0;
    size_t blocks = 0;
    // One line per palette entry in use: "12 x minecraft:oak_log[axis=y] -> OakWood (Java name)".
    std::vector<std::string> lines;
};

// Whether the file's extension is one of the model formats above (case does not matter).
bool IsModelFile(const std::filesystem::path& file);

// The model in `file`, read by the reader of its extension. Throws formats::FormatError and
// formats::IOError.
ForeignModel ReadModelFile(const std::filesystem::path& file);

// Reads `file` into the creation folder `destination`, which must not exist or be empty. The creation is
// named after the file. Throws formats::FormatError and formats::IOError.
ImportSummary ImportModelFile(const std::filesystem::path& file, const std::filesystem::path& destination);

// The same into a new local creation of the creation store; returns its storage ID.
struct StoreImport {
    std::string storageID;
    ImportSummary summary;
};
StoreImport ImportModelToLocalStore(const std::filesystem::path& file);

}  // namespace importing
