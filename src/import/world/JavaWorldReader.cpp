// Java Edition worlds: level.dat's spawn and the overworld's region files ("region/r.<x>.<z>.mca").
#include <array>
#include <map>
#include <memory>

#include "formats/Errors.h"
#include "formats/RandomAccess.h"
#include "formats/anvil/PackedIndices.h"
#include "formats/anvil/RegionFile.h"
#include "formats/nbt/Reader.h"
#include "import/world/BoxModel.h"
#include "import/world/WorldReaders.h"

namespace importing {

namespace {

using formats::FormatError;
namespace nbt = formats::nbt;
namespace anvil = formats::anvil;

// A chunk column inflates to a few hundred KiB; one with thousands of block entities to a few MiB.
constexpr size_t kMaxChunkSize = size_t{32} << 20;
// 16 x 16 x 16 blocks.
constexpr int kSectionCells = 4096;
// Indices take at least this many bits, even where a palette of two or three states would need
// fewer.
constexpr int kMinimumBlockBits = 4;
// Data versions where the chunk layout changed.
constexpr int32_t kFirstFlattened = 1451;       // 17w47a (1.13): block states by name, in palettes
constexpr int32_t kFirstAlignedPacking = 2529;  // 20w17a (1.16): no index straddles two words
constexpr int32_t kFirstRootSections = 2844;    // 21w43a (1.18): sections at the root, "block_states"

// Reads one box of a Java world. Read walks the chunk columns, RegionOf finds the region file of
// each, ReadSections picks the layout by data version, and ReadSection copies the cells inside the
// box into the model. Regions and chunks that do not exist leave their cells as allocated. Read
// moves the model out, so it is meant to be called once.
class JavaBoxReader {
  public:
    JavaBoxReader(const RegionSource& regions, const WorldBox& box) : source_(regions), model_(box) {}

    ForeignModel Read() {
        const WorldBox& box = model_.Box();
        for (int cx = ChunkOf(box.low.x); cx <= ChunkOf(box.high.x); ++cx)
            for (int cz = ChunkOf(box.low.z); cz <= ChunkOf(box.high.z); ++cz) ReadColumn(cx, cz);
        return model_.Take();
    }

  private:
    // The region of a chunk, its header read once; nullptr where the world has none.
    const anvil::RegionReader* RegionOf(int cx, int cz) {
        // A region covers 32 x 32 chunks, so neighbouring columns mostly share one reader.
        const std::pair<int, int> place{anvil::RegionOf(cx), anvil::RegionOf(cz)};
        auto it = regions_.find(place);
        if (it == regions_.end()) {
            const formats::RandomAccess* file = source_(place.first, place.second);
            // A missing region is stored as nullptr too, so the source is asked once per region
            // and not once per chunk. The file itself stays the source's; only the reader over it
            // is owned here.
            it = regions_.emplace(place, file ? std::make_unique<anvil::RegionReader>(*file) : nullptr).first;
        }
        return it->second.get();
    }

    void ReadColumn(int cx, int cz) {
        const anvil::RegionReader* region = RegionOf(cx, cz);
        if (!region) return;
        // The chunk is addressed by its place within the region, and its inflated size is bounded
        // by kMaxChunkSize.
        const std::optional<std::vector<uint8_t>> bytes =
            region->ReadChunk(anvil::LocalOf(cx), anvil::LocalOf(cz), kMaxChunkSize);
        // A chunk that was never generated is not stored, which is an ordinary state of a world
        // and no error.
        if (!bytes) return;
        const std::string where = "the chunk at " + std::to_string(cx) + ", " + std::to_string(cz);
        try {
            // The game reads one document and ignores what follows it; some writers leave bytes there.
            ReadSections(nbt::Read(*bytes, {.format = nbt::kJavaEdition, .allowTrailingBytes = true}).root,
                         cx, cz);
        } catch (const FormatError& error) {
            // Errors from the NBT reader and from the sections both pass here and gain the chunk's
            // position.
            throw FormatError(where + " is damaged: " + error.what());
        }
    }

    void ReadSections(const nbt::Compound& root, int cx, int cz) {
        const nbt::Int* version = root.GetOptional<nbt::Int>("DataVersion");
        // A chunk without a version is treated like one that is too old, as its layout cannot be
        // told.
        if (!version || *version < kFirstFlattened)
            throw FormatError(
                "it is from before Java Edition 1.13 (numbered blocks), which this app does not read; "
                "open the world once in a newer release of the game to bring it up to date");
        const bool rootSections = *version >= kFirstRootSections;
        // From kFirstRootSections on, the sections hang directly on the root; before it they lie
        // inside "Level", and Get makes that compound a requirement.
        const nbt::Compound& holder = rootSections ? root : root.Get<nbt::Compound>("Level");
        const nbt::List* sections =
            holder.GetOptionalList(rootSections ? "sections" : "Sections", nbt::TagType::Compound);
        if (!sections) return;
        // The packing changed earlier than the layout, so the two are chosen separately: version
        // 2600 has aligned packing but still keeps its sections in "Level".
        const anvil::Packing packing =
            *version >= kFirstAlignedPacking ? anvil::Packing::Aligned : anvil::Packing::Spanning;
        for (const nbt::Tag& tag : *sections) {
            const nbt::Compound& section = tag.As<nbt::Compound>();
            const int sy = section.Get<nbt::Byte>("Y");
            const WorldBox& box = model_.Box();
            // Skips sections wholly above or below the box. For a box from y = 60 to 70, section 3
            // (48 to 63) and section 4 (64 to 79) are kept.
            if (sy * 16 + 15 < box.low.y || sy * 16 > box.high.y) continue;
            // The older layout puts the palette and the cells straight into the section, so the
            // section itself stands in for the states compound.
            const nbt::Compound* states =
                rootSections ? section.GetOptional<nbt::Compound>("block_states") : &section;
            if (!states) continue;
            const nbt::List* palette =
                states->GetOptionalList(rootSections ? "palette" : "Palette", nbt::TagType::Compound);
            // A section may be stored without blocks, for example to carry light only; it adds
            // nothing to the model.
            if (!palette || palette->Empty()) continue;
            const nbt::LongArray* data =
                states->GetOptional<nbt::LongArray>(rootSections ? "data" : "BlockStates");
            ReadSection(*palette, data, packing, cx, sy, cz);
        }
    }

    // Turns the section's palette into model entries, unpacks one palette index per cell, then
    // copies the cells that lie in the box. `data` may be null when the palette has a single
    // entry.
    void ReadSection(const nbt::List& palette, const nbt::LongArray* data, anvil::Packing packing, int cx,
                     int sy, int cz) {
        // 4096 cells cannot use more than 4096 states. The limit also keeps each valid index
        // within the uint16_t used below.
        if (palette.Size() > kSectionCells)
            throw FormatError("a section's palette has " + std::to_string(palette.Size()) + " entries");
        std::vector<int32_t> entries;
        entries.reserve(palette.Size());
        for (const nbt::Tag& tag : palette) {
            // Properties tell no kind apart (orientation, waterlogging): the name is the block.
            ForeignBlock block{
                NamespacedName(tag.As<nbt::Compound>().Get<nbt::String>("Name")), {}, std::nullopt};
            // Stairs facing north and stairs facing south therefore share one entry of the model.
            const std::string key = block.name;
            entries.push_back(model_.EntryOf(key, block));
        }
        // Starts as zeros, which is already the answer for a section of one state stored without
        // data: each cell takes palette entry 0.
        std::array<uint16_t, kSectionCells> indices{};
        if (data) {
            // The width follows from the palette's size: 17 states need 5 bits, while 3 states
            // would need 2 and are given 4. Aligned packing fits 12 indices of 5 bits in a 64-bit
            // word and leaves 4 bits over; spanning packing lets an index run on into the next
            // word.
            const int bits = anvil::BitsForPalette(palette.Size(), kMinimumBlockBits);
            anvil::UnpackIndices(*data, bits, packing, palette.Size(), indices);
        } else if (palette.Size() > 1) {
            throw FormatError("a section names " + std::to_string(palette.Size()) +
                              " block states but holds no cells");
        }
        const WorldBox& box = model_.Box();
        const int x0 = cx * 16, y0 = sy * 16, z0 = cz * 16;
        // The ranges are clipped to the box because Set expects coordinates inside it. Cells are
        // stored by y, then z, then x: offsets x 1, y 2, z 3 give (2 * 16 + 3) * 16 + 1 = 561.
        // Bedrock's order is different.
        for (int y = std::max(y0, box.low.y); y <= std::min(y0 + 15, box.high.y); ++y)
            for (int z = std::max(z0, box.low.z); z <= std::min(z0 + 15, box.high.z); ++z)
                for (int x = std::max(x0, box.low.x); x <= std::min(x0 + 15, box.high.x); ++x)
                    model_.Set({x, y, z}, entries[indices[((y - y0) * 16 + (z - z0)) * 16 + (x - x0)]]);
    }

    // Held by reference, so the caller's source has to outlive this reader.
    const RegionSource& source_;
    BoxModel model_;
    // Keyed by region coordinates; a null reader marks a region the world does not have.
    std::map<std::pair<int, int>, std::unique_ptr<anvil::RegionReader>> regions_;
};

}  // namespace

ForeignModel ReadJavaRegions(const RegionSource& regions, const WorldBox& box) {
    return JavaBoxReader(regions, box).Read();
}

// Supplies regions from the world's files. The map owns the opened files and is declared outside
// the lambda, so the pointers handed out stay valid until the whole box is read.
ForeignModel ReadJavaBox(WorldFiles& world, const WorldBox& box) {
    // Each region file opened once, when a chunk of the box first needs it.
    std::map<std::pair<int, int>, std::unique_ptr<formats::FileAccess>> files;
    const RegionSource regions = [&](int rx, int rz) -> const formats::RandomAccess* {
        // A new place starts out null and stays null when the world has no such file, so the
        // lookup is not repeated.
        auto [it, added] = files.try_emplace({rx, rz});
        if (added) {
            const std::string path = "region/" + anvil::RegionFileName(rx, rz);
            if (world.Has(path)) it->second = std::make_unique<formats::FileAccess>(world.Local(path));
        }
        return it->second.get();
    };
    return ReadJavaRegions(regions, box);
}

}  // namespace importing
