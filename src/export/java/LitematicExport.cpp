/*
 * Turns the build cube into one NBT document whose cells are bit-packed palette indices.
 * EncodeLitematic lays the blocks into a grid, numbers the kinds in use after air, takes the bit
 * width from the palette's size, and writes the tags in nesting order through one encoder. The
 * palette list and the packed cells must share that numbering, because an index means nothing but
 * a place in the list. WriteLitematicFile adds the current time, compresses the document and
 * writes it.
 */
#include "export/java/LitematicExport.h"

#include <bit>
#include <chrono>

#include "export/GameGrid.h"
#include "export/java/JavaBlockState.h"
#include "export/java/SchematicExport.h"
#include "export/java/StructureExport.h"
#include "formats/Compression.h"
#include "formats/Files.h"
#include "formats/nbt/Encoder.h"

namespace ExporterImporter {

namespace {

using formats::nbt::TagType;

void PutVector(formats::nbt::Encoder& e, std::string_view name, int32_t x, int32_t y, int32_t z) {
    e.BeginNamed(TagType::Compound, name);
    const int32_t values[3] = {x, y, z};
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        e.BeginNamed(TagType::Int, axes[i]);
        e.PutInt(values[i]);
    }
    e.EndCompound();
}

// The zero count completes the list; unlike a compound, it takes no end tag.
void PutEmptyList(formats::nbt::Encoder& e, std::string_view name) {
    e.BeginNamed(TagType::List, name);
    e.BeginList(TagType::Compound, 0);
}

// Lays the indices end to end, each from the lowest free bit upwards. At 5 bits, cell 12 starts at
// bit 60: its low 4 bits fill the top of word 0 and its high bit becomes the lowest of word 1.
std::vector<int64_t> PackIndices(const ExporterImporter::GameGrid& grid, const uint32_t* indexOfKind,
                                 int bits) {
    const size_t count = grid.Cells().size();
    // Rounded up to whole words: 27 cells of 5 bits are 135 bits, and (135 + 63) / 64 gives 3
    // words.
    std::vector<uint64_t> words((count * bits + 63) / 64, 0);
    size_t bit = 0;
    for (uint8_t cell : grid.Cells()) {
        const uint64_t value = indexOfKind[cell];
        const size_t word = bit / 64, offset = bit % 64;
        // The words start at zero and are only OR-ed into, so each index must fit in `bits` bits
        // or it would spoil its neighbour.
        words[word] |= value << offset;
        // Runs only when an index straddles two words. The offset is then above 0, which keeps the
        // shift below 64, where it would be undefined.
        if (offset + bits > 64) words[word + 1] |= value >> (64 - offset);
        bit += bits;
    }
    return {words.begin(), words.end()};
}

}  // namespace

// A palette of 4 has 3 as its highest index and needs 2 bits; one of 5 needs 3, and one of 17
// needs 5. A palette of 0 or 1 is treated as having the highest index 1, which avoids wrapping
// below zero, and gets the minimum of 2.
int LitematicBitsPerBlock(size_t paletteSize) {
    return std::max(2, static_cast<int>(std::bit_width(paletteSize > 1 ? paletteSize - 1 : 1)));
}

std::vector<uint8_t> EncodeLitematic(std::span<const PositionBlock> blocks, int size, std::string_view name,
                                     int64_t timeMillis) {
    const ExporterImporter::GameGrid grid(blocks, size);
    const std::vector<ColorCode> kinds = grid.UsedKinds();
    // Entries left at 0 stand for air, the first entry of the palette; hence the + 1 for the kinds
    // in use.
    uint32_t indexOfKind[kColorCodeCount] = {};
    for (size_t i = 0; i < kinds.size(); ++i)
        indexOfKind[static_cast<int>(kinds[i])] = static_cast<uint32_t>(i + 1);
    const int bits = LitematicBitsPerBlock(kinds.size() + 1);
    const int32_t volume = size * size * size;

    std::vector<uint8_t> out;
    formats::nbt::Encoder e(out, formats::nbt::kJavaEdition);
    e.BeginNamed(TagType::Compound, "");
    e.BeginNamed(TagType::Int, "MinecraftDataVersion");
    e.PutInt(kJavaDataVersion);
    e.BeginNamed(TagType::Int, "Version");
    e.PutInt(kLitematicVersion);
    e.BeginNamed(TagType::Int, "SubVersion");
    e.PutInt(1);

    e.BeginNamed(TagType::Compound, "Metadata");
    e.BeginNamed(TagType::String, "Name");
    e.PutString(name);
    e.BeginNamed(TagType::String, "Author");
    e.PutString(kStructureAuthor);
    e.BeginNamed(TagType::String, "Description");
    e.PutString("");
    e.BeginNamed(TagType::Int, "RegionCount");
    e.PutInt(1);
    e.BeginNamed(TagType::Long, "TimeCreated");
    e.PutLong(timeMillis);
    e.BeginNamed(TagType::Long, "TimeModified");
    e.PutLong(timeMillis);
    e.BeginNamed(TagType::Int, "TotalBlocks");
    e.PutInt(static_cast<int32_t>(grid.BlockCount()));
    e.BeginNamed(TagType::Int, "TotalVolume");
    e.PutInt(volume);
    PutVector(e, "EnclosingSize", size, size, size);
    e.EndCompound();

    e.BeginNamed(TagType::Compound, "Regions");
    e.BeginNamed(TagType::Compound, name);
    PutVector(e, "Position", 0, 0, 0);
    PutVector(e, "Size", size, size, size);
    e.BeginNamed(TagType::List, "BlockStatePalette");
    // The count goes out ahead of the entries, so exactly one for air and one for each kind must
    // follow, in the order indexOfKind numbers them.
    e.BeginList(TagType::Compound, kinds.size() + 1);
    ExporterImporter::PutJavaPaletteEntry(e, ColorCode::Clear);
    for (ColorCode kind : kinds) ExporterImporter::PutJavaPaletteEntry(e, kind);
    e.BeginNamed(TagType::LongArray, "BlockStates");
    e.PutLongArray(PackIndices(grid, indexOfKind, bits));
    PutEmptyList(e, "Entities");
    PutEmptyList(e, "TileEntities");
    PutEmptyList(e, "PendingBlockTicks");
    PutEmptyList(e, "PendingFluidTicks");
    // Closes the region, then "Regions", then the root.
    e.EndCompound();
    e.EndCompound();
    e.EndCompound();
    return out;
}

void WriteLitematicFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size,
                        std::string_view name) {
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    formats::WriteFileAtomically(path, formats::GzipCompress(EncodeLitematic(blocks, size, name, now)));
}

}  // namespace ExporterImporter
