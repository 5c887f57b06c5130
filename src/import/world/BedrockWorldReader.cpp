// Bedrock worlds: the overworld's subchunks in the world's LevelDB database ("db"), read with the
// read-only reader that takes the game's zlib-compressed tables.
#include <algorithm>

#include "formats/Errors.h"
#include "formats/worlddb/WorldDbReader.h"
#include "formats/worldstore/SubChunkCodec.h"
#include "import/world/BoxModel.h"
#include "import/world/WorldReaders.h"

namespace importing {

namespace {

using formats::FormatError;
namespace nbt = formats::nbt;
namespace ws = formats::worldstore;

// A subchunk's key is x, z and this tag, then one more byte for its height index: ten bytes in
// all.
constexpr uint8_t kSubChunkTag = 47;
constexpr uint8_t kLegacyTerrainTag = 48;  // a whole chunk in one record, before 1.0
constexpr size_t kChunkKeySize = 9;        // x, z, tag

// Appends the lowest byte first, as the database's keys hold it: 1 becomes 01 00 00 00 and -1
// becomes FF FF FF FF. Going through unsigned bits keeps the shifts well defined for negative
// chunks.
void PutI32(std::string& key, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) key.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The reverse of PutI32. Each char passes through uint8_t first, since a signed char of 0x80 or
// more would otherwise spread ones over the higher bytes. The caller makes sure that four bytes
// follow `at`.
int32_t GetI32(std::string_view key, size_t at) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) bits |= uint32_t{static_cast<uint8_t>(key[at + i])} << (8 * i);
    return static_cast<int32_t>(bits);
}

std::string ChunkKey(int cx, int cz, uint8_t tag) {
    std::string key;
    PutI32(key, cx);
    PutI32(key, cz);
    key.push_back(static_cast<char>(tag));
    return key;
}

// Writes a block state's value as text for the model and for the palette key. Numbers become
// decimal; a value of another type is represented by the name of its type.
std::string StateText(const nbt::Tag& value) {
    if (const nbt::String* text = value.If<nbt::String>()) return *text;
    if (const nbt::Int* number = value.If<nbt::Int>()) return std::to_string(*number);
    if (const nbt::Byte* flag = value.If<nbt::Byte>()) return std::to_string(*flag);
    if (const nbt::Short* small = value.If<nbt::Short>()) return std::to_string(*small);
    return std::string(nbt::TagTypeName(value.Type()));
}

// Reads one box of a Bedrock world. The constructor turns the box into inclusive chunk and
// subchunk ranges and opens the database with Wanted as its key filter; Read then asks for each
// subchunk by key and copies the part inside the box into the model. Read hands the model away, so
// it is meant to be called once.
class BedrockBoxReader {
  public:
    // The heights are held to -128 to 127 because a key stores the index in one signed byte; an
    // index of 200 would otherwise wrap to -56 and name a different subchunk.
    BedrockBoxReader(std::unique_ptr<formats::worlddb::DatabaseFiles> files, const WorldBox& box)
        : model_(box),
          firstX_(ChunkOf(box.low.x)),
          lastX_(ChunkOf(box.high.x)),
          firstZ_(ChunkOf(box.low.z)),
          lastZ_(ChunkOf(box.high.z)),
          firstY_(std::max(ChunkOf(box.low.y), -128)),
          lastY_(std::min(ChunkOf(box.high.y), 127)),
          database_(std::move(files), [this](std::string_view key) { return Wanted(key); }) {}

    ForeignModel Read() {
        for (int cx = firstX_; cx <= lastX_; ++cx)
            for (int cz = firstZ_; cz <= lastZ_; ++cz) ReadColumn(cx, cz);
        return model_.Take();
    }

  private:
    // The keys of the box's subchunks, and the old whole-chunk records that would mean a world too old.
    bool Wanted(std::string_view key) const {
        // The coordinates and the tag are read below, so a key shorter than nine bytes has to be
        // refused first.
        if (key.size() < kChunkKeySize) return false;
        const int32_t cx = GetI32(key, 0), cz = GetI32(key, 4);
        if (cx < firstX_ || cx > lastX_ || cz < firstZ_ || cz > lastZ_) return false;
        const auto tag = static_cast<uint8_t>(key[8]);
        // Nine bytes exactly means no height index, the form of the old whole-chunk record. This
        // filter has to accept each key that ReadColumn asks for.
        if (key.size() == kChunkKeySize) return tag == kLegacyTerrainTag;
        if (key.size() != kChunkKeySize + 1 || tag != kSubChunkTag) return false;
        // The byte is signed: 0xFC is index -4, the subchunk whose lowest block is at y = -64.
        const int index = static_cast<int8_t>(key[9]);
        return index >= firstY_ && index <= lastY_;
    }

    void ReadColumn(int cx, int cz) {
        bool any = false;
        for (int index = firstY_; index <= lastY_; ++index) {
            std::string key = ChunkKey(cx, cz, kSubChunkTag);
            key.push_back(static_cast<char>(static_cast<int8_t>(index)));
            const std::optional<std::string> value = database_.Get(key);
            // A subchunk that is not stored is no error; its cells simply stay as the model was
            // allocated.
            if (!value) continue;
            any = true;
            try {
                ReadSubChunk(ws::ReadSubChunkBlocks(*value), cx, index, cz);
            } catch (const FormatError& error) {
                throw FormatError("the world's subchunk at chunk " + std::to_string(cx) + ", " +
                                  std::to_string(cz) + ", height " + std::to_string(index * 16) +
                                  " is damaged: " + error.what());
            }
        }
        // The old record is looked for only when the column gave no subchunk at all, so a column
        // that has been brought up to date is read normally even if the old record remains.
        if (!any && database_.Get(ChunkKey(cx, cz, kLegacyTerrainTag)))
            throw FormatError(
                "the world is from before Bedrock Edition 1.0 (whole chunks in one record), which "
                "this app does not read; open it once in a newer release of the game");
    }

    // Translates the subchunk's palette into the model's entries once, then copies cells through
    // that table, so the string work is done per state and not per block.
    void ReadSubChunk(const ws::SubChunkBlocks& blocks, int cx, int index, int cz) {
        std::vector<int32_t> entries;
        entries.reserve(blocks.palette.size());
        for (const ws::StoredBlock& stored : blocks.palette) {
            ForeignBlock block{NamespacedName(stored.name), {}, std::nullopt, true};
            std::string key = block.name;
            for (const nbt::CompoundEntry& state : stored.states) {
                block.states.emplace_back(state.name, StateText(state.value));
                // Gives keys such as "minecraft:wool|color=red", so blocks of one name with
                // different states get separate entries.
                key += "|" + state.name + "=" + block.states.back().second;
            }
            entries.push_back(model_.EntryOf(key, block));
        }
        const WorldBox& box = model_.Box();
        const int x0 = cx * 16, y0 = index * 16, z0 = cz * 16;
        // Only the overlap of subchunk and box is visited, as Set takes world coordinates that lie
        // in the box. The stored order is x, then z, then y: offsets x 1, y 3, z 2 give 1 * 256 +
        // 2 * 16 + 3 = 291.
        for (int x = std::max(x0, box.low.x); x <= std::min(x0 + 15, box.high.x); ++x)
            for (int z = std::max(z0, box.low.z); z <= std::min(z0 + 15, box.high.z); ++z)
                for (int y = std::max(y0, box.low.y); y <= std::min(y0 + 15, box.high.y); ++y)
                    model_.Set({x, y, z}, entries[blocks.indices[(x - x0) * 256 + (z - z0) * 16 + (y - y0)]]);
    }

    BoxModel model_;
    int firstX_, lastX_, firstZ_, lastZ_, firstY_, lastY_;
    // Declared after the ranges because members are initialised in this order and the filter given
    // to the reader uses them. The filter also holds `this`, so the object must stay where it was
    // built.
    formats::worlddb::WorldDbReader database_;
};

}  // namespace

// Takes ownership of the database files, which live as long as the temporary reader; the model is
// moved out before that ends.
ForeignModel ReadBedrockDatabase(std::unique_ptr<formats::worlddb::DatabaseFiles> database,
                                 const WorldBox& box) {
    return BedrockBoxReader(std::move(database), box).Read();
}

ForeignModel ReadBedrockBox(WorldFiles& world, const WorldBox& box) {
    return ReadBedrockDatabase(std::make_unique<formats::worlddb::FolderFiles>(world.LocalFolder("db")), box);
}

}  // namespace importing
