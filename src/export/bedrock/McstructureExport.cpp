/*
 * Turns a list of placed blocks into Bedrock structure NBT, either in memory or straight into a
 * file. A GameGrid built from the blocks supplies both the cells and the list of kinds in use. A
 * kind's place in that list becomes its palette index, so the cell layer and the palette must come
 * from the same list in the same order. Tags are streamed through one encoder in their final
 * order, which means each opened compound needs its own matching end.
 */
#include "export/bedrock/McstructureExport.h"

#include "export/GameGrid.h"
#include "export/NbtPieces.h"
#include "export/bedrock/BedrockBlockStates.h"
#include "formats/Files.h"
#include "formats/nbt/Encoder.h"

namespace ExporterImporter {

namespace {

using ExporterImporter::PutIntList;
using formats::nbt::TagType;

// Writes one element of the block palette. List elements carry no name, so the compound starts
// directly with its first field, and the last EndCompound closes the element itself. State values
// are held as text: "3" becomes the number 3 for a Byte or Int state, and std::stoi throws when
// the text has no leading number.
void PutPaletteEntry(formats::nbt::Encoder& e, const ExporterImporter::BedrockBlock& block) {
    e.BeginNamed(TagType::String, "name");
    e.PutString(block.name);
    e.BeginNamed(TagType::Compound, "states");
    for (const ExporterImporter::BedrockState& state : block.states) {
        switch (state.type) {
            case ExporterImporter::BedrockState::Type::Byte:
                e.BeginNamed(TagType::Byte, state.name);
                e.PutByte(static_cast<int8_t>(std::stoi(state.value)));
                break;
            case ExporterImporter::BedrockState::Type::Int:
                e.BeginNamed(TagType::Int, state.name);
                e.PutInt(std::stoi(state.value));
                break;
            case ExporterImporter::BedrockState::Type::String:
                e.BeginNamed(TagType::String, state.name);
                e.PutString(state.value);
                break;
        }
    }
    e.EndCompound();
    e.BeginNamed(TagType::Int, "version");
    e.PutInt(ExporterImporter::kBedrockBlockVersion);
    e.EndCompound();
}

}  // namespace

std::vector<uint8_t> EncodeMcstructure(std::span<const PositionBlock> blocks, int size) {
    const ExporterImporter::GameGrid grid(blocks, size);
    const std::vector<ColorCode> kinds = grid.UsedKinds();
    // Lookup from kind to palette index. With two kinds in use, the first gets 0 and the second 1,
    // while a kind missing from the list keeps -1 and so leaves the world's block alone.
    int32_t indexOfKind[kColorCodeCount];
    std::fill(std::begin(indexOfKind), std::end(indexOfKind), -1);
    for (size_t i = 0; i < kinds.size(); ++i)
        indexOfKind[static_cast<int>(kinds[i])] = static_cast<int32_t>(i);
    const size_t volume = grid.Cells().size();

    std::vector<uint8_t> out;
    // Two layers of 4-byte indices take 8 bytes per cell, so size 16 gives 4096 cells and 32768
    // bytes. The extra 4096 is room for the palette and the other tags; a longer result just makes
    // the vector grow.
    out.reserve(volume * 8 + 4096);
    formats::nbt::Encoder e(out, formats::nbt::kBedrockEdition);
    e.BeginNamed(TagType::Compound, "");
    e.BeginNamed(TagType::Int, "format_version");
    e.PutInt(1);
    PutIntList(e, "size", size, size, size);
    e.BeginNamed(TagType::Compound, "structure");
    e.BeginNamed(TagType::List, "block_indices");
    e.BeginList(TagType::List, 2);
    e.BeginList(TagType::Int, volume);
    // The loop order is the file's cell order: with size 2, cell (1, 0, 1) is entry 1 * 4 + 0 * 2
    // + 1 = 5.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z) e.PutInt(indexOfKind[static_cast<int>(grid.At(x, y, z))]);
    // The second layer holds what shares a cell with the first (water in a waterlogged block): nothing.
    e.BeginList(TagType::Int, volume);
    for (size_t i = 0; i < volume; ++i) e.PutInt(-1);
    e.BeginNamed(TagType::List, "entities");
    e.BeginList(TagType::Compound, 0);
    e.BeginNamed(TagType::Compound, "palette");
    e.BeginNamed(TagType::Compound, "default");
    e.BeginNamed(TagType::List, "block_palette");
    e.BeginList(TagType::Compound, kinds.size());
    // Must run in the order of `kinds`, because the indices already written point to these
    // positions.
    for (ColorCode kind : kinds) PutPaletteEntry(e, ExporterImporter::GetBedrockBlock(kind));
    e.BeginNamed(TagType::Compound, "block_position_data");
    e.EndCompound();
    e.EndCompound();  // default
    e.EndCompound();  // palette
    e.EndCompound();  // structure
    PutIntList(e, "structure_world_origin", 0, 0, 0);
    e.EndCompound();
    return out;
}

void WriteMcstructureFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks,
                          int size) {
    // The encoding is complete before the write starts, so an exception from it leaves an existing
    // file untouched.
    formats::WriteFileAtomically(path, EncodeMcstructure(blocks, size));
}

}  // namespace ExporterImporter
