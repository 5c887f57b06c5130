/*
 * Writes the build cube as a palette and a byte stream of varint indices. EncodeSchematic numbers
 * the kinds in use, encodes the grid's cells in their stored order, then wraps both in NBT;
 * WriteSchematicFile compresses and writes the result. The palette's numbers and the cells'
 * indices come from the same list of kinds and must stay in step.
 */
#include "export/java/SchematicExport.h"

#include "export/GameGrid.h"
#include "export/java/JavaBlockState.h"
#include "formats/Compression.h"
#include "formats/Files.h"
#include "formats/nbt/Encoder.h"

namespace ExporterImporter {

namespace {

using formats::nbt::TagType;

// Writes seven bits at a time, lowest first, with the high bit set on every byte but the last: 300
// becomes 0xAC, 0x02. Values below 128 take one byte, zero included.
void PutVarint(std::vector<int8_t>& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<int8_t>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<int8_t>(value));
}

}  // namespace

std::vector<uint8_t> EncodeSchematic(std::span<const PositionBlock> blocks, int size) {
    const ExporterImporter::GameGrid grid(blocks, size);
    const std::vector<ColorCode> kinds = grid.UsedKinds();
    // Air is index 0; the used kinds follow in value order.
    uint32_t indexOfKind[kColorCodeCount] = {};
    for (size_t i = 0; i < kinds.size(); ++i)
        indexOfKind[static_cast<int>(kinds[i])] = static_cast<uint32_t>(i + 1);
    std::vector<int8_t> data;
    // Each cell takes at least one byte, so this is exact while the indices stay below 128.
    data.reserve(grid.Cells().size());
    for (uint8_t cell : grid.Cells()) PutVarint(data, indexOfKind[cell]);

    std::vector<uint8_t> out;
    out.reserve(data.size() + 8192);
    formats::nbt::Encoder e(out, formats::nbt::kJavaEdition);
    e.BeginNamed(TagType::Compound, "Schematic");
    e.BeginNamed(TagType::Int, "Version");
    e.PutInt(2);
    e.BeginNamed(TagType::Int, "DataVersion");
    e.PutInt(kJavaDataVersion);
    for (const char* axis : {"Width", "Height", "Length"}) {
        e.BeginNamed(TagType::Short, axis);
        e.PutShort(static_cast<int16_t>(size));
    }
    e.BeginNamed(TagType::IntArray, "Offset");
    const int32_t offset[3] = {0, 0, 0};
    e.PutIntArray(offset);
    e.BeginNamed(TagType::Int, "PaletteMax");
    // Counts air as well: three kinds in use give 4, with indices 0 to 3.
    e.PutInt(static_cast<int32_t>(kinds.size() + 1));
    e.BeginNamed(TagType::Compound, "Palette");
    e.BeginNamed(TagType::Int, "minecraft:air");
    e.PutInt(0);
    // This palette maps each state's text to its number, so the number written decides the match
    // with the cells, not the order of the tags.
    for (size_t i = 0; i < kinds.size(); ++i) {
        e.BeginNamed(TagType::Int, ExporterImporter::JavaBlockStateText(kinds[i]));
        e.PutInt(static_cast<int32_t>(i + 1));
    }
    e.EndCompound();
    e.BeginNamed(TagType::ByteArray, "BlockData");
    e.PutByteArray(data);
    e.BeginNamed(TagType::List, "BlockEntities");
    e.BeginList(TagType::Compound, 0);
    e.EndCompound();
    return out;
}

void WriteSchematicFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size) {
    formats::WriteFileAtomically(path, formats::GzipCompress(EncodeSchematic(blocks, size)));
}

}  // namespace ExporterImporter
