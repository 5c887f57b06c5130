/*
 * Encodes one chunk column: sections of 16 x 16 x 16 cells are first built from the flat ground
 * and the grid, each with its own palette, then streamed out as NBT. The grid is centred on the
 * world's origin in x and z and rests on the layer above the ground. CreationChunks and
 * BuildSection derive that placement from the same half size and must keep doing so, or blocks at
 * the edges would fall into chunks that are not in the range.
 */
#include "export/java/JavaWorldChunks.h"

#include <array>

#include "export/java/JavaBlockState.h"
#include "export/java/JavaWorldPlacement.h"
#include "export/java/SchematicExport.h"
#include "formats/anvil/PackedIndices.h"
#include "formats/nbt/Encoder.h"

namespace ExporterImporter {

namespace {

using formats::nbt::Encoder;
using formats::nbt::TagType;

constexpr int kSectionCells = 16 * 16 * 16;
constexpr int kMinimumBlockBits = 4;
// The states a section can hold: every kind (Clear is air) and the bedrock under the ground.
constexpr int kBedrockState = kColorCodeCount;
// One more than the kinds, as bedrock takes the number after the last of them.
constexpr int kStateCount = kColorCodeCount + 1;

// Plain division rounds towards zero and would put block -1 into chunk 0. Here -1 and -16 give -1,
// and -17 gives -2.
int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The superflat ground's state at a world height, or -1 above it.
int GroundState(int y) {
    // Tested first, because the bottom layer also lies below the ground's top and would otherwise
    // turn into dirt.
    if (y == kJavaWorldBottom) return kBedrockState;
    if (y < kJavaGroundTop) return static_cast<int>(ColorCode::Dirt);
    if (y == kJavaGroundTop) return static_cast<int>(ColorCode::GrassBlock);
    return -1;
}

struct Section {
    std::vector<int> palette;  // states in order of first use
    std::array<uint16_t, kSectionCells> indices{};
    // State 0 is air, so this is true only for a section of nothing but air.
    bool Empty() const { return palette.size() == 1 && palette[0] == 0; }
};

Section BuildSection(const GameGrid& grid, int chunkX, int chunkZ, int sectionY) {
    Section section;
    // Maps a state to its place in this section's palette, -1 while unused, which spares a palette
    // search for each of the 4096 cells.
    std::array<int16_t, kStateCount> indexOf;
    indexOf.fill(-1);
    const int half = grid.Size() / 2, base = kJavaGroundTop + 1;
    // Counts with x fastest, then z, then y, the cell order of the game's section format; the
    // loops must keep this nesting.
    size_t i = 0;
    for (int dy = 0; dy < 16; ++dy) {
        const int y = sectionY * 16 + dy;
        const int ground = GroundState(y);
        const int gy = y - base;
        for (int dz = 0; dz < 16; ++dz) {
            // Undoes the centring: for size 32, half is 16, so chunk -1 covers grid cells 0 to 15
            // and chunk 0 cells 16 to 31.
            const int gz = chunkZ * 16 + dz + half;
            for (int dx = 0; dx < 16; ++dx, ++i) {
                const int gx = chunkX * 16 + dx + half;
                int state = ground;
                if (state < 0) {
                    // Chunks at the edge reach past the grid; those cells are air, and At is
                    // called only for cells inside.
                    const bool inside = gx >= 0 && gx < grid.Size() && gz >= 0 && gz < grid.Size() &&
                                        gy >= 0 && gy < grid.Size();
                    state = inside ? static_cast<int>(grid.At(gx, gy, gz)) : 0;
                }
                int16_t& index = indexOf[state];
                if (index < 0) {
                    index = static_cast<int16_t>(section.palette.size());
                    section.palette.push_back(state);
                }
                section.indices[i] = static_cast<uint16_t>(index);
            }
        }
    }
    return section;
}

// Bedrock here is no ColorCode and has no palette entry to look up, so it is written by hand. Both
// branches close the compound that the list element began.
void PutState(Encoder& e, int state) {
    if (state == kBedrockState) {
        e.BeginNamed(TagType::String, "Name");
        e.PutString("minecraft:bedrock");
        e.EndCompound();
        return;
    }
    PutJavaPaletteEntry(e, static_cast<ColorCode>(state));
}

void PutEmptyList(Encoder& e, const char* name) {
    e.BeginNamed(TagType::List, name);
    e.BeginList(TagType::End, 0);
}

void PutSection(Encoder& e, const Section& section, int sectionY) {
    e.BeginNamed(TagType::Byte, "Y");
    e.PutByte(static_cast<int8_t>(sectionY));
    e.BeginNamed(TagType::Compound, "block_states");
    e.BeginNamed(TagType::List, "palette");
    e.BeginList(TagType::Compound, section.palette.size());
    for (int state : section.palette) PutState(e, state);
    // A palette of one state fills the whole section by itself, so the index array is left out.
    if (section.palette.size() > 1) {
        // Up to 16 states take 4 bits an index, 17 take 5; the game does not go below 4 for
        // blocks.
        const int bits = formats::anvil::BitsForPalette(section.palette.size(), kMinimumBlockBits);
        e.BeginNamed(TagType::LongArray, "data");
        e.PutLongArray(formats::anvil::PackIndices(section.indices, bits));
    }
    e.EndCompound();
    e.BeginNamed(TagType::Compound, "biomes");
    e.BeginNamed(TagType::List, "palette");
    e.BeginList(TagType::String, 1);
    e.PutString("minecraft:plains");
    e.EndCompound();
    e.EndCompound();
}

}  // namespace

// Size 16 covers blocks -8 to 7 and so chunks -1 to 0. An odd size has its extra block on the
// positive side: 17 covers -8 to 8.
ChunkRange CreationChunks(int size) {
    const int half = size / 2;
    return {FloorDiv(-half, 16), FloorDiv(size - 1 - half, 16), FloorDiv(-half, 16),
            FloorDiv(size - 1 - half, 16)};
}

std::vector<uint8_t> EncodeJavaChunk(const GameGrid& grid, int chunkX, int chunkZ) {
    // Sections up to the highest that holds a block; the ground's is always there.
    std::vector<Section> sections;
    size_t kept = 0;
    for (int s = 0; s < kJavaWorldSections; ++s) {
        sections.push_back(BuildSection(grid, chunkX, chunkZ, kJavaWorldBottom / 16 + s));
        if (!sections.back().Empty()) kept = sections.size();
        // The creation's top layer is at kJavaGroundTop + Size, and the left side is the first
        // height of the next section. With the bottom at -64, the ground's top at -61 and size 16,
        // the top is -45: -48 goes on, -32 stops after the second section.
        if (kJavaWorldBottom + (s + 1) * 16 > kJavaGroundTop + grid.Size()) break;  // past the top
    }
    // Drops only the air sections at the top. Those between blocks stay, because a section's
    // height is worked out from its place in the list.
    sections.resize(kept);

    std::vector<uint8_t> out;
    Encoder e(out, formats::nbt::kJavaEdition);
    e.BeginNamed(TagType::Compound, "");
    e.BeginNamed(TagType::Int, "DataVersion");
    e.PutInt(kJavaDataVersion);
    e.BeginNamed(TagType::Int, "xPos");
    e.PutInt(chunkX);
    e.BeginNamed(TagType::Int, "yPos");
    e.PutInt(kJavaWorldBottom / 16);
    e.BeginNamed(TagType::Int, "zPos");
    e.PutInt(chunkZ);
    e.BeginNamed(TagType::String, "Status");
    // Marks the chunk as fully generated, so the game does not run its generator over the
    // creation.
    e.PutString("minecraft:full");
    e.BeginNamed(TagType::Long, "LastUpdate");
    e.PutLong(0);
    e.BeginNamed(TagType::Long, "InhabitedTime");
    e.PutLong(0);
    e.BeginNamed(TagType::Byte, "isLightOn");
    // Makes the game compute the light itself, as no light data is written.
    e.PutByte(0);
    e.BeginNamed(TagType::List, "sections");
    // The list's length precedes its elements, which is why the sections are built and trimmed
    // before anything is encoded.
    e.BeginList(TagType::Compound, sections.size());
    for (size_t s = 0; s < sections.size(); ++s)
        PutSection(e, sections[s], kJavaWorldBottom / 16 + static_cast<int>(s));
    PutEmptyList(e, "block_entities");
    PutEmptyList(e, "block_ticks");
    PutEmptyList(e, "fluid_ticks");
    PutEmptyList(e, "PostProcessing");
    // The game works the height maps out for a column that has none.
    e.BeginNamed(TagType::Compound, "Heightmaps");
    e.EndCompound();
    e.BeginNamed(TagType::Compound, "structures");
    e.BeginNamed(TagType::Compound, "References");
    e.EndCompound();
    e.BeginNamed(TagType::Compound, "starts");
    e.EndCompound();
    e.EndCompound();
    e.EndCompound();
    return out;
}

}  // namespace ExporterImporter
