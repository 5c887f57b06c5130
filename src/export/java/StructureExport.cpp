/*
 * Encodes structure files as a stream, so that a large creation need not be held as a whole
 * document. The encoder fills a buffer, which is handed to a sink at about a megabyte; the sink
 * either collects the pieces in memory or feeds them through gzip into an output file. The public
 * functions pass editor positions to be turned, while the tile export passes positions already in
 * the game's orientation. ExportToNBT chooses the cache path and leaves the choice between one
 * file and tiles to the size.
 */
#include "export/java/StructureExport.h"

#include "export/ExportPaths.h"
#include "export/NbtPieces.h"
#include "export/java/JavaBlockState.h"
#include "export/java/StructureTiles.h"
#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/OutputFile.h"
#include "formats/nbt/Encoder.h"
#include "model/Palette.h"
#include "storage/FileNames.h"

namespace ExporterImporter {

namespace {

using ExporterImporter::PutIntList;
using formats::nbt::TagType;

}  // namespace

namespace detail {

// The span given to the sink is valid only during the call, since the buffer is cleared straight
// after. A bad kind may be found after pieces have gone out, so the sink's output must be
// discarded when this throws.
void EncodeStructureDocument(std::string_view author, std::span<const PositionBlock> blocks,
                             const Vector3i& size, bool gamePositions, const DocumentSink& sink) {
    // An empty list would have no element type, and the game reads such a file as no structure at all.
    if (blocks.empty())
        throw formats::FormatError("the creation has no blocks, and a structure file needs at least one");
    const std::vector<std::shared_ptr<const MinecraftBlockType>> palette =
        Palette::Instance()->GetAllMinecraftBlockTypes();

    // Handed on whenever a piece is full, and emptied: the encoder only ever appends.
    constexpr size_t kPieceSize = size_t{1} << 20;
    std::vector<uint8_t> out;
    // The size is tested after a whole block entry, so the buffer runs a little past the piece
    // size; the extra bytes leave room for that.
    out.reserve(kPieceSize + 4096);
    const auto handOn = [&] {
        sink(out);
        out.clear();
    };
    formats::nbt::Encoder e(out, formats::nbt::kJavaEdition);
    e.BeginNamed(TagType::Compound, "");
    e.BeginNamed(TagType::Int, "DataVersion");
    e.PutInt(kStructureDataVersion);
    e.BeginNamed(TagType::String, "author");
    e.PutString(author);

    e.BeginNamed(TagType::List, "blocks");
    e.BeginList(TagType::Compound, blocks.size());
    for (const PositionBlock& block : blocks) {
        // The kind's value serves directly as the palette index. That holds because the palette
        // below is written complete and in value order, unused kinds included.
        const int state = static_cast<int>(block.ColorCode());
        if (state < 0 || static_cast<size_t>(state) >= palette.size())
            throw formats::FormatError("a block at " + block.Position().ToString() + " has the kind " +
                                       std::to_string(state) + ", which is not in the palette");
        const Vector3i& p = block.Position();
        // For a cube of edge 4, the editor's cell (1, 2, 0) becomes (3, 2, 2). Positions already
        // in the game's orientation must skip this, or they would be turned twice.
        if (gamePositions)
            PutIntList(e, "pos", p.x, p.y, p.z);
        else
            PutIntList(e, "pos", size.z - 1 - p.z, p.y, size.x - 1 - p.x);
        e.BeginNamed(TagType::Int, "state");
        e.PutInt(state);
        e.EndCompound();
        if (out.size() >= kPieceSize) handOn();
    }

    e.BeginNamed(TagType::List, "entities");
    // An empty list carries the End type, as it has no element to take a type from.
    e.BeginList(TagType::End, 0);

    e.BeginNamed(TagType::List, "palette");
    e.BeginList(TagType::Compound, palette.size());
    for (size_t kind = 0; kind < palette.size(); ++kind)
        ExporterImporter::PutJavaPaletteEntry(e, static_cast<ColorCode>(kind));

    PutIntList(e, "size", size.x, size.y, size.z);
    e.EndCompound();
    // Hands on the remainder, which holds at least the palette and size; a small document reaches
    // the sink in this one call.
    handOn();
}

std::vector<uint8_t> EncodeStructureDocument(std::string_view author, std::span<const PositionBlock> blocks,
                                             const Vector3i& size, bool gamePositions) {
    std::vector<uint8_t> document;
    EncodeStructureDocument(author, blocks, size, gamePositions, [&](std::span<const uint8_t> piece) {
        document.insert(document.end(), piece.begin(), piece.end());
    });
    return document;
}

void WriteStructureDocument(const std::filesystem::path& path, std::string_view author,
                            std::span<const PositionBlock> blocks, const Vector3i& size, bool gamePositions,
                            formats::OutputFile::Options options) {
    // The file is declared before the compressor that writes into it, so it outlives it.
    formats::OutputFile file(path, options);
    // The fast level: at zlib's default the compression took seven eighths of the export's time, for a
    // file only an eighth smaller.
    formats::GzipWriter gzip([&](std::span<const uint8_t> bytes) { file.Write(bytes); },
                             formats::kFastCompressionLevel);
    EncodeStructureDocument(author, blocks, size, gamePositions,
                            [&](std::span<const uint8_t> piece) { gzip.Write(piece); });
    // Finishing pushes the compressor's last bytes and the gzip trailer into the file, so it must
    // come before the commit. An exception during encoding skips both, and the file is not
    // committed.
    gzip.Finish();
    file.Commit();
}

}  // namespace detail

std::vector<uint8_t> EncodeStructureNbt(std::string_view author, std::span<const PositionBlock> blocks,
                                        const Vector3i& size) {
    return detail::EncodeStructureDocument(author, blocks, size, false);
}

void WriteStructureFile(const std::filesystem::path& path, std::string_view author,
                        std::span<const PositionBlock> blocks, const Vector3i& size) {
    detail::WriteStructureDocument(path, author, blocks, size, false);
}

std::string ExportToNBT(std::string_view author, std::span<const PositionBlock> blocks, const Vector3i& size,
                        const std::optional<std::string>& filename) {
    const std::string name = Utilities::MakeFilenameSafe(filename);
    const std::string path = ExporterImporter::CacheFilePath(name + ".nbt");
    // Only size.x is tested and passed on as the edge, so the caller must give the size of a cube.
    if (size.x <= kStructureBlockMaxSize) return WriteStructureExport(path, author, blocks, size.x).string();
    // Tiles go apart from the packages that are unpacked into the cache under creations' names.
    const std::filesystem::path sets = ExporterImporter::CacheFilePath("Structures");
    formats::CreateFolders(sets);
    // In this branch `path` lends the tiles only its stem, which is `name` again once ".nbt" is
    // taken off; the guide's name below relies on that.
    const std::filesystem::path written = WriteStructureExport(path, author, blocks, size.x, sets / name);
    return (written / StructureGuideName(name)).string();
}

}  // namespace ExporterImporter
