/*
 * Builds a whole saved world and delivers it as one ZIP. WriteJavaWorld checks the size, lays the
 * blocks into a grid, encodes the chunk columns around the creation into their regions, and adds
 * level.dat, an optional icon and the regions to an archive in a scratch folder. Only the
 * committed archive is copied to the destination, so a failure during encoding never reaches it. A
 * picture that cannot be read or decoded costs the world its icon, not the export.
 */
#include "export/java/JavaWorldExport.h"

#include <chrono>
#include <map>
#include <utility>

#include "engine/ImageCodec.h"
#include "engine/ImageScaling.h"
#include "engine/Log.h"
#include "export/GameGrid.h"
#include "export/java/JavaLevelDat.h"
#include "export/java/JavaWorldChunks.h"
#include "export/java/JavaWorldPlacement.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/OutputFile.h"
#include "formats/RandomAccess.h"
#include "formats/Scratch.h"
#include "formats/Zip.h"
#include "formats/anvil/RegionFile.h"
#include "storage/FileNames.h"

namespace ExporterImporter {

namespace {

namespace fs = std::filesystem;

constexpr int kIconSide = 64;
// At the largest edge the creation stands from height -60 to 195, inside the 24 sections of 16
// heights that start at -64.
constexpr int kMaxBuildSize = 256;
// A stored preview is outside input: a picture of a few hundred pixels, never this large.
constexpr size_t kMaxIconBytes = size_t{8} << 20;

// Copies the finished archive to the caller's destination, which may be a link, a pipe or a file to be
// replaced only once the copy is whole.
void CopyTo(const fs::path& from, const fs::path& to) {
    const formats::FileAccess source(from);
    formats::OutputFile out(to, {.sync = true});
    std::vector<uint8_t> piece;
    constexpr size_t kPiece = size_t{1} << 20;
    for (uint64_t at = 0; at < source.Size(); at += kPiece) {
        // The last piece shrinks to what is left: an archive of 2.5 MiB goes over as pieces of 1,
        // 1 and 0.5 MiB.
        piece.resize(static_cast<size_t>(std::min<uint64_t>(kPiece, source.Size() - at)));
        source.ReadAt(at, piece);
        out.Write(piece);
    }
    out.Commit();
}

}  // namespace

std::string JavaWorldFolderName(const std::optional<std::string>& creationName) {
    return Utilities::MakeFilenameSafe(creationName);
}

std::optional<std::vector<uint8_t>> JavaWorldIcon(const std::string& pictureFile) {
    try {
        const std::vector<uint8_t> bytes =
            formats::ReadFile(pictureFile, kMaxIconBytes, formats::Links::Refuse);
        const engine::Image picture = engine::ImageCodec::DecodePicture(bytes);
        // Cropping comes before scaling to keep the proportions: a 400 x 300 picture is cut to 300
        // x 300, then scaled to 64 x 64.
        const engine::Image icon =
            engine::ScaleImage(engine::CropToCentreSquare(picture), kIconSide, kIconSide);
        return engine::ImageCodec::EncodePng(icon);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("the Java world gets no icon: ") + e.what());
        return std::nullopt;
    }
}

void WriteJavaWorld(const fs::path& path, std::span<const PositionBlock> blocks, int size,
                    const std::optional<std::string>& creationName,
                    const std::optional<std::string>& iconFile) {
    if (size < 1 || size > kMaxBuildSize)
        throw formats::FormatError("a build size of " + std::to_string(size) + " is outside 1 to " +
                                   std::to_string(kMaxBuildSize));
    const GameGrid grid(blocks, size);
    const std::optional<std::vector<uint8_t>> icon = iconFile ? JavaWorldIcon(*iconFile) : std::nullopt;
    const std::string folder = JavaWorldFolderName(creationName) + "/";
    // One clock reading serves both level.dat's milliseconds and the regions' seconds, so the two
    // stamps agree.
    const auto now = std::chrono::system_clock::now().time_since_epoch();

    std::map<std::pair<int, int>, formats::anvil::RegionWriter> regions;
    const ChunkRange chunks = CreationChunks(size);
    for (int x = chunks.firstX; x <= chunks.lastX; ++x)
        for (int z = chunks.firstZ; z <= chunks.lastZ; ++z)
            regions[{formats::anvil::RegionOf(x), formats::anvil::RegionOf(z)}].Put(
                formats::anvil::LocalOf(x), formats::anvil::LocalOf(z), EncodeJavaChunk(grid, x, z));

    // Declared before the ZIP writer and so destroyed after it; the archive must stay here until
    // CopyTo has read it.
    const formats::ScratchFolder scratch(fs::temp_directory_path(), "javaworld");
    const fs::path archive = scratch.Path() / "world.zip";
    // Every entry is compressed already (the chunks, level.dat, the icon): stored as it is.
    formats::ZipWriter::Options stored;
    stored.store = true;
    formats::ZipWriter zip(archive, stored);
    JavaLevelSettings level;
    // The world list shows the creation's own name; the folder needs a safe one.
    level.levelName =
        creationName && !creationName->empty() ? *creationName : JavaWorldFolderName(creationName);
    // At size 16 the creation's southern edge is at z = 7 and the spawn at 16 - 8 - 1 + 4 = 11.
    level.spawn = JavaWorldSpawn(size);
    level.spawnAngle = kJavaSpawnAngleNorth;
    level.lastPlayedMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    zip.AddBytes(folder + "level.dat", EncodeJavaLevelDat(level));
    if (icon) zip.AddBytes(folder + "icon.png", *icon);
    const auto seconds = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    for (const auto& [place, region] : regions)
        zip.AddBytes(folder + "region/" + formats::anvil::RegionFileName(place.first, place.second),
                     region.Encode(seconds));
    // The archive has to be complete before CopyTo opens it and takes its size.
    zip.Commit();
    CopyTo(archive, path);
}

}  // namespace ExporterImporter
