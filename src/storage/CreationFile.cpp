/*
 * Writes and reads creation files as NBT, gzip-compressed when written and either compressed or
 * plain when read. Encoding appends a head, the fixed-size block entries and a tail to one buffer;
 * the head opens the root compound and the tail closes it, so that order is fixed. Decoding makes
 * a single pass over the stream, holding palette indices in lists beside the blocks and shapes,
 * and turns them into colour codes once the document has ended. A size-only decode takes the same
 * route but keeps no blocks or shapes. Content that breaks a rule is refused with FormatError.
 */
#include "storage/CreationFile.h"

#include <algorithm>
#include <optional>
#include <string>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/nbt/Encoder.h"
#include "formats/nbt/StreamReader.h"
#include "model/Palette.h"
#include "storage/BlockEntryLayout.h"

namespace storage {
namespace {

using formats::FormatError;
namespace nbt = formats::nbt;
using nbt::TagType;

void PutIntList(nbt::Encoder& e, std::string_view name, int x, int y, int z) {
    e.BeginNamed(TagType::List, name);
    e.BeginList(TagType::Int, 3);
    e.PutInt(x);
    e.PutInt(y);
    e.PutInt(z);
}

// The number written is the code's enum value, and the reader uses it as a position in the
// palette. The names written by EncodeCreationNbtTail must therefore stand in enum order, or files
// would come back with other kinds.
int32_t KindIndex(ColorCode code, const char* owner, size_t index) {
    const auto value = static_cast<int32_t>(code);
    if (!IsDefinedColorCode(value))
        throw FormatError(std::string(owner) + " " + std::to_string(index) + " has the kind value " +
                          std::to_string(value) + ", which names no block kind");
    return value;
}

// Writes the body of one "meshes" entry. List items carry no type id or name of their own, so the
// body starts directly with its tags and finishes with the End. A throw leaves a half-written
// entry in the buffer, which the caller must then discard.
void PutShape(nbt::Encoder& e, const Database::FreeformShape& shape, size_t index) {
    const std::string_view shapeName = PolylineShapeName(shape.shape);
    if (shapeName.empty())
        throw FormatError("shape " + std::to_string(index) + " has the outline value " +
                          std::to_string(static_cast<int32_t>(shape.shape)) + ", which names no shape");
    e.BeginNamed(TagType::Int, "colorIndex");
    e.PutInt(KindIndex(shape.colorCode, "shape", index));
    e.BeginNamed(TagType::String, "shape");
    e.PutString(shapeName);
    e.BeginNamed(TagType::List, "polyLinePoints");
    e.BeginList(TagType::Compound, shape.polylinePoints.size());
    for (const PolylinePoint& point : shape.polylinePoints) {
        e.BeginNamed(TagType::List, "vector");
        e.BeginList(TagType::Float, 3);
        e.PutFloat(point.position.x);
        e.PutFloat(point.position.y);
        e.PutFloat(point.position.z);
        e.BeginNamed(TagType::Float, "radius");
        e.PutFloat(point.radius);
        // Ends this point only. The list has no end mark: its length is the count given to
        // BeginList, so exactly that many compounds must follow.
        e.EndCompound();
    }
    e.EndCompound();
}

// --- Reading: one pass through the stream, tags found by name in whatever order they come ---

// Runs `read` and puts the context ("block 12") in front of any FormatError it throws.
template <class Read>
auto WithContext(const char* what, size_t index, Read&& read) {
    // Contexts nest from the inside out: a point without a radius arrives as "shape 2: point 5:
    // NBT: missing tag "radius"". Indices count from 0. The return type follows the callable, so
    // it also serves those that return nothing.
    try {
        return read();
    } catch (const FormatError& error) {
        throw FormatError(std::string(what) + " " + std::to_string(index) + ": " + error.what());
    }
}

// Does not return, so callers may dereference the optional they tested right after the call.
[[noreturn]] void ThrowMissing(const char* name) {
    throw FormatError("NBT: missing tag \"" + std::string(name) + "\"");
}

// The fewest bytes a valid entry takes on the wire: per tag 3 for its type id and name length, then its
// name and payload; 1 for the End. The stream reader checks a list's count against the bytes that remain
// at only one byte per compound; dividing by these keeps a hostile count from reserving many times the
// file's size.
constexpr size_t kMinBlockEntrySize = (3 + 3 + 5 + 12) + (3 + 10 + 4) + 1;            // "pos", "colorIndex"
// The 5 is a list's element type and 32-bit count, and the 12 its three floats: 26 + 13 + 1 = 40
// bytes a point.
constexpr size_t kMinPointEntrySize = (3 + 6 + 5 + 12) + (3 + 6 + 4) + 1;             // "vector", "radius"
// Counts the outline name and the point list as empty, leaving the 2 bytes of a string length and
// the 5 of a list header: 17 + 10 + 22 + 1 = 50 bytes.
constexpr size_t kMinShapeEntrySize = (3 + 10 + 4) + (3 + 5 + 2) + (3 + 14 + 5) + 1;  // and "shape"

// For example, a list claiming 1,000,000 blocks with 4,100 bytes remaining reserves 4,100 / 41 =
// 100 places. Only the reservation is capped; the reading loops still go by the count.
size_t ReserveHint(const nbt::StreamReader& reader, size_t count, size_t minEntrySize) {
    return std::min(count, reader.Remaining() / minEntrySize);
}

// A palette of 3 names accepts the indices 0 to 2; an empty one accepts none.
ColorCode KindAt(const std::vector<ColorCode>& palette, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= palette.size())
        throw FormatError("colorIndex " + std::to_string(index) + " is outside the palette of " +
                          std::to_string(palette.size()) + " names");
    return palette[static_cast<size_t>(index)];
}

// Opens the pending list `name`, which must hold exactly three numbers of `type`.
void EnterTriple(nbt::StreamReader& reader, const char* name, TagType type) {
    // Leaves the list open at its first number. The caller must read all three, or the next tag
    // would be looked for inside the list.
    const size_t count = reader.EnterList(type);
    if (count != 3)
        throw FormatError("tag \"" + std::string(name) + "\" holds " + std::to_string(count) +
                          " numbers, expected 3");
}

Vector3i ReadIntTriple(nbt::StreamReader& reader, const char* name) {
    EnterTriple(reader, name, TagType::Int);
    const int32_t x = reader.ReadInt();
    const int32_t y = reader.ReadInt();
    const int32_t z = reader.ReadInt();
    return {x, y, z};
}

engine::Vector3 ReadFloatTriple(nbt::StreamReader& reader, const char* name) {
    EnterTriple(reader, name, TagType::Float);
    const float x = reader.ReadFloat();
    const float y = reader.ReadFloat();
    const float z = reader.ReadFloat();
    return {x, y, z};
}

// Reads a creation document. The palette may come after the entries that index into it (the writer puts
// it after "blocks"), so kinds are kept as indices and mapped once the whole document is read.
class CreationReader {
  public:
    // `sizeOnly`: blocks and shapes are walked over (and so checked) but not kept.
    explicit CreationReader(nbt::StreamReader& reader, bool sizeOnly = false)
        : reader_(reader), sizeOnly_(sizeOnly) {}

    // Call it once per object: the content is moved out at the end, and the reader has been used
    // up.
    Database::CreationContent Read() {
        reader_.EnterRoot();
        std::optional<std::vector<ColorCode>> palette;
        std::optional<Vector3i> size;
        // Each branch has to consume the entry's whole payload, by reading or by Skip, because
        // NextEntry continues from where the branch stopped. If "palette" or "size" occurs twice,
        // the later one counts.
        while (const auto entry = reader_.NextEntry()) {
            // Must come before the other "meshes" branch, which would otherwise read and keep the
            // shapes in a size-only pass.
            if (sizeOnly_ && entry->name == "meshes") {
                reader_.Skip();
            } else if (entry->name == "blocks") {
                ReadBlocks();
            } else if (entry->name == "palette") {
                palette = ReadPalette();
            } else if (entry->name == "size") {
                size = ReadSize();
            } else if (entry->name == "meshes") {
                ReadShapes();
            } else {
                reader_.Skip();  // "Version" and whatever later versions add
            }
        }
        // Only these two are required. "blocks" and "meshes" may be absent, since the writer
        // leaves out a list that would be empty.
        if (!palette) ThrowMissing("palette");
        if (!size) ThrowMissing("size");
        content_.size = *size;
        // After a size-only pass both lists are empty, so this does nothing.
        MapKinds(*palette);
        return std::move(content_);
    }

  private:
    std::vector<ColorCode> ReadPalette() {
        const size_t count = reader_.EnterList(TagType::String);
        std::vector<std::string> names;
        for (size_t i = 0; i < count; ++i) names.emplace_back(reader_.ReadString());
        return Palette::GetColorCodeMap(std::span<const std::string>(names));
    }

    Vector3i ReadSize() {
        const Vector3i size = ReadIntTriple(reader_, "size");
        // The negative test covers all three axes, whereas the range test below looks at x alone.
        // A zero passes here, but as x it is refused there.
        if (size.x < 0 || size.y < 0 || size.z < 0)
            throw FormatError("tag \"size\" is negative: " + size.ToString());
        // The editor builds in a cube of size.x; nothing it cannot open is a creation.
        RequireOpenableBuildSize("tag \"size\"", size.x);
        return size;
    }

    void ReadBlocks() {
        const size_t count = reader_.EnterList(TagType::Compound);
        // Tested before anything is reserved or read, and in a size-only pass as well.
        if (count > kMaxCreationBlocks)
            throw FormatError("the creation holds " + std::to_string(count) + " blocks, more than the " +
                              std::to_string(kMaxCreationBlocks) + " of the largest build volume");
        if (!sizeOnly_) {
            const size_t hint = ReserveHint(reader_, count, kMinBlockEntrySize);
            content_.activeBlocks.reserve(hint);
            blockKinds_.reserve(hint);
        }
        for (size_t i = 0; i < count; ++i) {
            // Entries in our writer's own layout are taken whole; anything else entry by entry.
            if (const uint8_t* entry = reader_.PeekItem(block_entry::kSize);
                entry && block_entry::Matches(entry)) {
                if (!sizeOnly_) {
                    // Clear only holds the place until MapKinds sets the real code. The block and
                    // its index are appended together, so that both lists keep the same length and
                    // order.
                    content_.activeBlocks.emplace_back(
                        ColorCode::Clear, Vector3i(block_entry::GetInt(entry + block_entry::kX),
                                                   block_entry::GetInt(entry + block_entry::kY),
                                                   block_entry::GetInt(entry + block_entry::kZ)));
                    blockKinds_.push_back(block_entry::GetInt(entry + block_entry::kColorIndex));
                }
                // Peeking does not move the stream; this does. It comes last because the numbers
                // above are read through the peeked pointer.
                reader_.TakeItem(block_entry::kSize);
            } else if (sizeOnly_) {
                // Entries in another layout are stepped over without looking for "pos" or
                // "colorIndex", so a missing one is reported only by a full decode.
                reader_.Skip();
            } else {
                WithContext("block", i, [&] { ReadBlock(); });
            }
        }
    }

    // Handles entries that differ from the template, such as one with "colorIndex" before "pos" or
    // with additional tags.
    void ReadBlock() {
        reader_.EnterCompound();
        std::optional<Vector3i> pos;
        std::optional<int32_t> kind;
        while (const auto entry = reader_.NextEntry()) {
            if (entry->name == "pos") {
                pos = ReadIntTriple(reader_, "pos");
            } else if (entry->name == "colorIndex") {
                kind = reader_.ReadInt();
            } else {
                reader_.Skip();
            }
        }
        // Both are required before either list grows; appending one without the other would shift
        // every later block to a wrong index.
        if (!pos) ThrowMissing("pos");
        if (!kind) ThrowMissing("colorIndex");
        content_.activeBlocks.emplace_back(ColorCode::Clear, *pos);
        blockKinds_.push_back(*kind);
    }

    void ReadShapes() {
        const size_t count = reader_.EnterList(TagType::Compound);
        if (count > kMaxCreationShapes)
            throw FormatError("the creation holds " + std::to_string(count) +
                              " freeform shapes, more than the " + std::to_string(kMaxCreationShapes) +
                              " a creation can use");
        content_.shapes.reserve(ReserveHint(reader_, count, kMinShapeEntrySize));
        for (size_t i = 0; i < count; ++i) WithContext("shape", i, [&] { ReadShape(); });
    }

    void ReadShape() {
        reader_.EnterCompound();
        std::optional<int32_t> kind;
        std::optional<PolylineShape> outline;
        std::optional<std::vector<PolylinePoint>> points;
        while (const auto entry = reader_.NextEntry()) {
            if (entry->name == "colorIndex") {
                kind = reader_.ReadInt();
            } else if (entry->name == "shape") {
                const std::string_view name = reader_.ReadString();
                outline = ParsePolylineShape(name);
                if (!outline) throw FormatError("shape \"" + std::string(name) + "\" is not a known outline");
            } else if (entry->name == "polyLinePoints") {
                points = ReadPoints();
            } else {
                reader_.Skip();
            }
        }
        if (!kind) ThrowMissing("colorIndex");
        if (!outline) ThrowMissing("shape");
        if (!points) ThrowMissing("polyLinePoints");
        // The colour code is a placeholder here too, and the index goes to shapeKinds_ at the same
        // position.
        content_.shapes.push_back({ColorCode::Clear, *outline, std::move(*points)});
        shapeKinds_.push_back(*kind);
    }

    std::vector<PolylinePoint> ReadPoints() {
        const size_t count = reader_.EnterList(TagType::Compound);
        // Adds to the total over all shapes, not the local list below, so many small shapes meet
        // the same limit as one large shape. Counting before reading refuses an excessive list
        // before memory is reserved for it.
        points_ += count;
        if (points_ > kMaxCreationShapePoints)
            throw FormatError("the creation's freeform shapes hold more than the " +
                              std::to_string(kMaxCreationShapePoints) + " points a creation can use");
        std::vector<PolylinePoint> points;
        points.reserve(ReserveHint(reader_, count, kMinPointEntrySize));
        for (size_t i = 0; i < count; ++i)
            points.push_back(WithContext("point", i, [&] { return ReadPoint(); }));
        return points;
    }

    PolylinePoint ReadPoint() {
        reader_.EnterCompound();
        std::optional<engine::Vector3> position;
        std::optional<float> radius;
        while (const auto entry = reader_.NextEntry()) {
            if (entry->name == "vector") {
                position = ReadFloatTriple(reader_, "vector");
            } else if (entry->name == "radius") {
                radius = reader_.ReadFloat();
            } else {
                reader_.Skip();
            }
        }
        if (!position) ThrowMissing("vector");
        if (!radius) ThrowMissing("radius");
        return {*position, *radius};
    }

    // Relies on each index list being parallel to its content list. Positions are those of the
    // file, so an index outside the palette is reported with the same "block" or "shape" number as
    // an error found while reading.
    void MapKinds(const std::vector<ColorCode>& palette) {
        std::vector<PositionBlock>& blocks = content_.activeBlocks;
        for (size_t i = 0; i < blocks.size(); ++i)
            WithContext("block", i, [&] { blocks[i].SetColorCode(KindAt(palette, blockKinds_[i])); });
        std::vector<Database::FreeformShape>& shapes = content_.shapes;
        for (size_t i = 0; i < shapes.size(); ++i)
            WithContext("shape", i, [&] { shapes[i].colorCode = KindAt(palette, shapeKinds_[i]); });
    }

    // Borrowed: the stream reader must outlive this object.
    nbt::StreamReader& reader_;
    bool sizeOnly_ = false;
    Database::CreationContent content_;
    std::vector<int32_t> blockKinds_;  // palette indices, parallel to content_.activeBlocks
    std::vector<int32_t> shapeKinds_;  // the same for content_.shapes
    size_t points_ = 0;                // of all shapes read so far
};

}  // namespace

// Leaves the root compound open, and with it the block list if there are blocks. The caller must
// then append exactly blockCount entries of block_entry::kSize bytes and call
// EncodeCreationNbtTail. With a count of 0 no list is started, and the tail follows directly.
void EncodeCreationNbtHead(std::vector<uint8_t>& out, size_t blockCount) {
    nbt::Encoder e(out, nbt::kJavaEdition);
    e.BeginNamed(TagType::Compound, "");
    e.BeginNamed(TagType::String, "Version");
    e.PutString(CUBEHARBOR_VERSION);
    if (blockCount > 0) {
        e.BeginNamed(TagType::List, "blocks");
        e.BeginList(TagType::Compound, blockCount);
    }
}

void EncodeCreationNbtTail(std::vector<uint8_t>& out, const Vector3i& size,
                           std::span<const Database::FreeformShape> shapes) {
    nbt::Encoder e(out, nbt::kJavaEdition);
    // Writes every name, not just those in use, so a block's enum value can serve as its index
    // without renumbering.
    const std::vector<std::string> names = Palette::GetAllColorCodeNames();
    e.BeginNamed(TagType::List, "palette");
    e.BeginList(TagType::String, names.size());
    for (const std::string& name : names) e.PutString(name);

    PutIntList(e, "size", size.x, size.y, size.z);

    if (!shapes.empty()) {
        e.BeginNamed(TagType::List, "meshes");
        e.BeginList(TagType::Compound, shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i) PutShape(e, shapes[i], i);
    }

    // Closes the root compound that EncodeCreationNbtHead opened through its own encoder; nothing
    // may be appended after it.
    e.EndCompound();
}

// Returns the plain NBT bytes, not yet compressed. An undefined colour code or outline throws, and
// the partly filled buffer is dropped with the call.
std::vector<uint8_t> EncodeCreationNbt(std::span<const PositionBlock> blocks, const Vector3i& size,
                                       std::span<const Database::FreeformShape> shapes) {
    std::vector<uint8_t> out;
    // Reserving once keeps the encoder from copying a large buffer.
    out.reserve(4096 + blocks.size() * block_entry::kSize);
    EncodeCreationNbtHead(out, blocks.size());
    // Every entry has the same bytes but for its numbers: copied from a template, not encoded.
    const size_t start = out.size();
    out.resize(start + blocks.size() * block_entry::kSize);
    // Stays valid through the loop because nothing resizes the buffer there. The tail may
    // reallocate it, so the pointer must not be used after that call.
    uint8_t* at = out.data() + start;
    for (size_t i = 0; i < blocks.size(); ++i, at += block_entry::kSize) {
        const Vector3i& p = blocks[i].Position();
        block_entry::Put(at, p.x, p.y, p.z, KindIndex(blocks[i].ColorCode(), "block", i));
    }
    EncodeCreationNbtTail(out, size, shapes);
    return out;
}

std::vector<uint8_t> EncodeCreationFile(std::span<const PositionBlock> blocks, const Vector3i& size,
                                        std::span<const Database::FreeformShape> shapes) {
    // Saving blocks the frame it runs in: compress for speed.
    return formats::FastGzipCompress(EncodeCreationNbt(blocks, size, shapes));
}

namespace {

// Plain bytes are already at their full size, so the limit is compared with them directly; for
// compressed input it is handed to the inflating source. In both cases the reader only borrows its
// input, so bytes and source must live until Read returns.
Database::CreationContent Decode(std::span<const uint8_t> bytes, size_t maxDecompressedSize, bool sizeOnly) {
    if (formats::DetectCompression(bytes) == formats::Compression::None) {
        if (bytes.size() > maxDecompressedSize)
            throw FormatError("the creation file exceeds the limit of " +
                              std::to_string(maxDecompressedSize) + " bytes");
        nbt::StreamReader reader(bytes);
        return CreationReader(reader, sizeOnly).Read();
    }
    // Inflated through the reader's window as it goes: memory follows the blocks read, not the file's
    // inflated size, and bad data is refused as soon as it shows.
    nbt::InflatingSource source(bytes, maxDecompressedSize);
    nbt::StreamReader reader(source);
    return CreationReader(reader, sizeOnly).Read();
}

}  // namespace

Database::CreationContent DecodeCreationFile(std::span<const uint8_t> bytes, size_t maxDecompressedSize) {
    return Decode(bytes, maxDecompressedSize, false);
}

// Still goes through the whole document, as "size" comes after the blocks in files written here. A
// missing palette therefore fails this call too.
Vector3i DecodeCreationFileSize(std::span<const uint8_t> bytes, size_t maxDecompressedSize) {
    return Decode(bytes, maxDecompressedSize, true).size;
}

// Both ends are allowed: 1 and kMaxCreationBuildSize pass, 0 does not. The first argument is only
// the start of the message, and ReadSize passes a tag name in it.
void RequireOpenableBuildSize(const std::string& file, int size) {
    if (size < 1 || size > kMaxCreationBuildSize)
        throw FormatError(file + ": the build size " + std::to_string(size) + " is not between 1 and " +
                          std::to_string(kMaxCreationBuildSize));
}

}  // namespace storage
