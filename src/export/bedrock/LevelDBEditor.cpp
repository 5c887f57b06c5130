#include "export/bedrock/LevelDBEditor.h"

#include "export/bedrock/WorldName.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/Assets.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Progress.h"
#include "model/BlockMatrix.h"
#include "model/ColorCode.h"
#include "model/Palette.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemplateFolder = "InfiniteWorld";
constexpr const char* kTemplateDatabaseFolder = "InfiniteWorld/db";
constexpr const char* kLevelDatName = "level.dat";
constexpr const char* kWorldIconName = "world_icon.jpeg";

constexpr uint8_t kDirtID = 3;
constexpr uint8_t kGrassID = 2;
constexpr int kGroundHeight = 3;  // grass at local y 3 of the lowest layer: world height 67

// Window subchunk of a window coordinate: the multiplication in single precision, then rounded down.
int WindowSubChunkOf(int windowCoordinate) {
    return static_cast<int>(std::floor(static_cast<float>(windowCoordinate) * 0.0625f));
}

// A stored preview is outside input: a picture of a few hundred pixels, never this large.
constexpr size_t kMaxIconBytes = size_t{8} << 20;

// The icon's bytes when the file is a regular file (no link is followed) of bounded size that decodes as a
// picture; anything else would put a stranger's file into the archive, so it is skipped with a warning and
// the world keeps the template's icon.
std::optional<std::vector<uint8_t>> ReadWorldIcon(const std::string& path) {
    try {
        std::vector<uint8_t> bytes = formats::ReadFile(path, kMaxIconBytes, formats::Links::Refuse);
        // The editor renders its preview as JPEG, the store keeps PNG: the game shows either.
        engine::ImageCodec::DecodePicture(bytes);
        return bytes;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("the world keeps the template's icon: ") + e.what());
        return std::nullopt;
    }
}

// Throws formats::IOError naming what could not be done.
void Check(const std::error_code& error, const std::string& what) {
    if (error) throw formats::IOError("cannot " + what + ": " + error.message());
}

// Copies the packaged files directly inside `assetFolder` (not its sub-folders) into `destination`.
void CopyPackagedFiles(const std::string& assetFolder, const fs::path& destination) {
    for (const std::string& name : engine::Assets::List(assetFolder)) {
        const fs::path source = engine::Assets::Resolve(assetFolder + "/" + name);
        std::error_code error;
        if (!fs::is_regular_file(source, error)) continue;
        // Written by us rather than by copy_file, whose kernel copy reports a full disk as an I/O error.
        formats::WriteFileAtomically(destination / name, formats::ReadFile(source), {.sync = false});
    }
}

// An export that ends midway leaves no open session (and no lock on the working copy's database).
class SessionGuard {
  public:
    explicit SessionGuard(leveldbmcpePlugin& plugin) : plugin_(plugin) {}
    ~SessionGuard() { plugin_.DiscardWorld(); }
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

  private:
    leveldbmcpePlugin& plugin_;
};

}  // namespace

const Palette& LevelDBEditor::BlockTypes() const {
    return palette ? *palette : *Palette::Instance();
}

std::vector<PositionBlock> LevelDBEditor::CreationBlocks() const {
    std::vector<PositionBlock> blocks;
    const int size = creation->Size();
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z) {
                const ColorCode code = creation->GetColorCode(x, y, z);
                if (code != ColorCode::Clear) blocks.emplace_back(code, x, y, z);
            }
    return blocks;
}

std::optional<std::string> LevelDBEditor::ExportToMCPE(const std::optional<std::string>& previewFilePath,
                                                       const std::vector<PositionBlock>* pb) {
    if (!creation && !pb) throw formats::FormatError("the Bedrock export has no creation to export");
    const int buildSize = creation ? creation->Size() : kTestExportBuildSize;
    if (pb) return ExportToMCPE(previewFilePath, std::span<const PositionBlock>(*pb), buildSize);
    const std::vector<PositionBlock> blocks = CreationBlocks();
    return ExportToMCPE(previewFilePath, std::span<const PositionBlock>(blocks), buildSize);
}

std::optional<std::string> LevelDBEditor::TestExport() {
    const std::vector<PositionBlock> testBlock{PositionBlock(ColorCode::Stone, 0, 0, 0)};
    return ExportToMCPE(std::nullopt, testBlock, creation ? creation->Size() : kTestExportBuildSize);
}

std::optional<std::string> LevelDBEditor::ExportToMCPE(const std::optional<std::string>& previewFilePath,
                                                       std::span<const PositionBlock> blocks, int buildSize) {
    // Everything that can be refused is checked before the working copy is touched.
    const Window window = PlaceInWindow(blocks, buildSize);
    std::error_code error;
    if (previewFilePath && !fs::exists(fs::symlink_status(*previewFilePath, error)))
        throw formats::IOError("the world icon \"" + *previewFilePath + "\" does not exist");
    const std::optional<std::vector<uint8_t>> icon =
        previewFilePath ? ReadWorldIcon(*previewFilePath) : std::nullopt;

    leveldbmcpePlugin& store = Plugin();
    CopyMCWorld();
    SessionGuard session(store);
    const fs::path workingCopy = leveldbmcpePlugin::WorkingCopyPath();
    if (worldName) ExporterImporter::NameWorld(workingCopy, *worldName);
    StampLastPlayed(workingCopy / kLevelDatName, std::time(nullptr));
    if (icon) formats::WriteFileAtomically(workingCopy / kWorldIconName, *icon);

    // The records take the first part of the bar, the archive the rest.
    size_t filled = 0, stored = 0;
    for (const std::vector<PositionBlock>& list : window) filled += !list.empty();
    std::optional<formats::ProgressSpan> records(std::in_place, 0.0, 0.7);
    for (int a = 0; a < kWindowSubChunks; ++a)
        for (int b = 0; b < kWindowSubChunks; ++b)
            for (int c = 0; c < kWindowSubChunks; ++c) {
                const std::vector<PositionBlock>& list = window[WindowIndex(a, b, c)];
                if (list.empty()) continue;
                formats::ReportProgress(static_cast<double>(stored++), static_cast<double>(filled));
                const int chunkX = a + kWindowChunkX, chunkZ = c + kWindowChunkZ, index = b + kWindowSubChunk;
                const ChunkData old =
                    ConvertLevelDBToChunkData(store.GetSubChunk(chunkX, chunkZ, index), b == 0);
                // A record the store does not take would leave the world without part of the creation, and
                // an export that says it succeeded: that ends the export instead.
                if (!store.PutSubChunk(chunkX, chunkZ, index, ConvertChunkToLevelDB(list, old)))
                    throw formats::IOError("the world store did not take subchunk " + std::to_string(index) +
                                           " of chunk (" + std::to_string(chunkX) + ", " +
                                           std::to_string(chunkZ) + ")");
            }
    records.reset();
    const formats::ProgressSpan archive(0.7, 1.0);
    return store.CompressMCWorld();  // writes and closes the session; the guard then has nothing to discard
}

void LevelDBEditor::CopyMCWorld() {
    if (!engine::Assets::Exists(std::string(kTemplateFolder) + "/" + kLevelDatName) ||
        !engine::Assets::Exists(kTemplateDatabaseFolder))
        throw formats::IOError("the template world is missing from the packaged assets (" +
                               engine::Assets::Resolve(kTemplateFolder).string() + ")");
    // An export that ended midway may still hold the old copy's database open.
    Plugin().DiscardWorld();
    const fs::path workingCopy = leveldbmcpePlugin::WorkingCopyPath();
    std::error_code error;
    fs::remove_all(workingCopy, error);
    Check(error, "remove the old working copy " + workingCopy.string());
    fs::create_directories(workingCopy / "cache", error);
    Check(error, "create " + (workingCopy / "cache").string());
    fs::create_directories(workingCopy / "db", error);
    Check(error, "create " + (workingCopy / "db").string());
    CopyPackagedFiles(kTemplateFolder, workingCopy);
    CopyPackagedFiles(kTemplateDatabaseFolder, workingCopy / "db");
}

LevelDBEditor::Window LevelDBEditor::PlaceInWindow(std::span<const PositionBlock> blocks, int buildSize) {
    if (buildSize > kMaxBuildSize)
        throw formats::FormatError("a creation of " + std::to_string(buildSize) +
                                   " cells a side is too large for a Bedrock world export (at most " +
                                   std::to_string(kMaxBuildSize) + ")");
    if (buildSize < 1)
        throw formats::FormatError("a build volume of " + std::to_string(buildSize) +
                                   " cells cannot be exported");
    const int h = buildSize / 2;
    // Window position of each block, checked, and the size of each subchunk's list, so that every list is
    // allocated once: a full creation has two million blocks.
    std::vector<uint16_t> subchunkOf(blocks.size());
    std::vector<size_t> counts(static_cast<size_t>(kWindowSubChunks * kWindowSubChunks * kWindowSubChunks),
                               0);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Vector3i& p = blocks[i].Position();
        // Checked in 64 bits: a position from outside may be anywhere in the 32-bit range.
        const auto outside = [](int64_t v) { return v < 0 || v >= kWindowCells; };
        if (outside(int64_t{p.x} + 63 - h) || outside(int64_t{p.y} + 4) || outside(int64_t{buildSize} - p.z))
            throw formats::FormatError("the block at " + p.ToString() + " lies outside the build volume of " +
                                       std::to_string(buildSize) +
                                       " cells and cannot be placed in the world");
        const Vector3i w(p.x + 63 - h, p.y + 4, buildSize - p.z);
        const size_t index = WindowIndex(WindowSubChunkOf(w.x), WindowSubChunkOf(w.y), WindowSubChunkOf(w.z));
        subchunkOf[i] = static_cast<uint16_t>(index);
        ++counts[index];
    }
    Window window(counts.size());
    for (size_t index = 0; index < counts.size(); ++index) window[index].reserve(counts[index]);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Vector3i& p = blocks[i].Position();
        PositionBlock& local = window[subchunkOf[i]].emplace_back(blocks[i]);
        local.SetPosition(Vector3i((p.x + 63 - h) % 16, (p.y + 4) % 16, (buildSize - p.z) % 16));
    }
    return window;
}

ChunkData LevelDBEditor::ConvertLevelDBToChunkData(const std::optional<std::vector<uint8_t>>& value,
                                                   bool baseChunk) {
    ChunkData chunk;
    if (value && value->size() == ChunkData::kRecordSize) {
        const uint8_t* bytes = value->data();
        chunk.version = bytes[0];
        std::copy_n(bytes + formats::worldstore::kRecordIdsOffset, chunk.blockIDs.size(),
                    chunk.blockIDs.begin());
        std::copy_n(bytes + formats::worldstore::kRecordDataOffset, chunk.blockData.size(),
                    chunk.blockData.begin());
        std::copy_n(bytes + formats::worldstore::kRecordLightOffset, chunk.light.size(), chunk.light.begin());
        return chunk;
    }
    engine::Log::Info("hej fail");
    if (baseChunk) {
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                for (int y = 0; y < kGroundHeight; ++y)
                    chunk.blockIDs[BlockIndexToArrayIndex(x, y, z)] = kDirtID;
                chunk.blockIDs[BlockIndexToArrayIndex(x, kGroundHeight, z)] = kGrassID;
            }
    }
    return chunk;
}

std::vector<uint8_t> LevelDBEditor::ConvertChunkToLevelDB(std::span<const PositionBlock> pb,
                                                          const ChunkData& oldChunkData) const {
    // The palette's id and data per kind, looked up once per subchunk rather than once per block.
    const Palette& types = BlockTypes();
    std::array<const MinecraftBlockType*, kColorCodeCount> typeOf;
    for (int value = 0; value < kColorCodeCount; ++value)
        typeOf[value] = &types.GetMinecraftBlockType(static_cast<ColorCode>(value));
    const auto typeOfBlock = [&](const PositionBlock& block) -> const MinecraftBlockType& {
        const int value = static_cast<int>(block.ColorCode());
        return IsDefinedColorCode(value) ? *typeOf[value] : types.GetMinecraftBlockType(block.ColorCode());
    };

    ChunkData merged;  // version 4, zero light
    const auto clearID = static_cast<uint8_t>(typeOf[0]->PocketEditionID);
    for (size_t i = 0; i < ChunkData::kCells; ++i)
        if (oldChunkData.blockIDs[i] != clearID) merged.blockIDs[i] = oldChunkData.blockIDs[i];
    for (const PositionBlock& block : pb) {
        const Vector3i& p = block.Position();
        const int index = BlockIndexToArrayIndex(p.x, p.y, p.z);
        merged.blockIDs[index] = static_cast<uint8_t>(typeOfBlock(block).PocketEditionID);
        merged.pbList[index] = &block;
    }
    const auto nibbleOf = [&](size_t cell) {
        if (const PositionBlock* placed = merged.pbList[cell]) return typeOfBlock(*placed).PocketEditionData;
        return ByteToNibble(oldChunkData.blockData[cell / 2], static_cast<int>(cell % 2));
    };
    for (size_t k = 0; k < merged.blockData.size(); ++k)
        merged.blockData[k] = NibblesToByte(nibbleOf(2 * k), nibbleOf(2 * k + 1));
    return merged.ToRecord();
}

void LevelDBEditor::StampLastPlayed(const fs::path& levelDat, std::time_t seconds) {
    // In place: only these four bytes change, and the working copy is made anew by every export anyway.
    std::fstream file(levelDat, std::ios::in | std::ios::out | std::ios::binary);
    if (!file)
        throw formats::IOError("cannot open \"" + levelDat.string() + "\" to stamp the last-played time");
    file.seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(file.tellg());
    if (size < kLastPlayedOffset + 4)
        throw formats::FormatError("\"" + levelDat.string() + "\" has " + std::to_string(size) +
                                   " bytes, too few to hold the last-played time at byte " +
                                   std::to_string(kLastPlayedOffset));
    // The low half of the time, as a signed 32-bit value would hold it.
    const auto low = static_cast<uint32_t>(static_cast<int64_t>(seconds));
    char bytes[4];
    for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((low >> (8 * i)) & 0xFF);
    file.seekp(static_cast<std::streamoff>(kLastPlayedOffset));
    file.write(bytes, 4);
    file.flush();
    if (!file) throw formats::IOError("cannot write the last-played time into \"" + levelDat.string() + "\"");
}
