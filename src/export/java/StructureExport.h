#pragma once
// The Java Edition structure file, as the game's structure blocks load it: gzip-compressed big-endian
// NBT listing every block with its position and a palette of all 104 block kinds' block states. The x and
// z axes are exchanged and both mirrored on the way, which turns the editor's left-handed grid into the
// game's right-handed one without mirroring the creation.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/OutputFile.h"
#include "model/Block.h"
#include "model/Vector3i.h"

namespace ExporterImporter {

inline constexpr int32_t kStructureDataVersion = 1139;
inline constexpr const char* kStructureAuthor = "Vorel";

// The uncompressed document: "DataVersion", "author", "blocks" (in the order given, "pos" =
// (size.z - 1 - z, y, size.x - 1 - x), "state" = the kind's value), "entities" (empty), "palette",
// "size". Throws formats::FormatError for an empty block list (a structure needs at least one block) and
// for a block whose kind is not in the palette.
std::vector<uint8_t> EncodeStructureNbt(std::string_view author, std::span<const PositionBlock> blocks,
                                        const Vector3i& size);

namespace detail {
// As above for blocks whose positions are already the game's (a tile of a larger export).
std::vector<uint8_t> EncodeStructureDocument(std::string_view author, std::span<const PositionBlock> blocks,
                                             const Vector3i& size, bool gamePositions);
// The same handed to `sink` in pieces of about a megabyte, in order, so that no one holds it whole.
using DocumentSink = std::function<void(std::span<const uint8_t>)>;
void EncodeStructureDocument(std::string_view author, std::span<const PositionBlock> blocks,
                             const Vector3i& size, bool gamePositions, const DocumentSink& sink);
// The document gzip-compressed as it is encoded, written atomically (synced unless the options say
// otherwise) to `path`.
void WriteStructureDocument(const std::filesystem::path& path, std::string_view author,
                            std::span<const PositionBlock> blocks, const Vector3i& size, bool gamePositions,
                            formats::OutputFile::Options options = {.sync = true});
}  // namespace detail

// The document gzip-compressed as it is encoded (never held whole), written atomically to `path`.
void WriteStructureFile(const std::filesystem::path& path, std::string_view author,
                        std::span<const PositionBlock> blocks, const Vector3i& size);

// Into the temporary cache folder as MakeFilenameSafe(filename) + ".nbt", replacing a file of that name;
// a creation wider than a structure block loads goes into tiles (StructureTiles.h), in the set folder
// "Structures/" + that name there. Returns the structure file's path, or the tiles' guide.
std::string ExportToNBT(std::string_view author, std::span<const PositionBlock> blocks, const Vector3i& size,
                        const std::optional<std::string>& filename);

}  // namespace ExporterImporter
