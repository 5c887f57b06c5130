#include "storage/CreationFile.h"

#include <string>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/nbt/Encoder.h"
#include "formats/nbt/Reader.h"
#include "model/Palette.h"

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

int32_t KindIndex(ColorCode code, const char* owner, size_t index) {
    const auto value = static_cast<int32_t>(code);
    if (!IsDefinedColorCode(value))
        throw FormatError(std::string(owner) + " " + std::to_string(index) + " has the kind value " +
                          std::to_string(value) + ", which names no block kind");
    return value;
}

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
        e.EndCompound();
    }
    e.EndCompound();
}

// Runs `read` and puts `context` ("block 12") in front of any FormatError it throws.
template <class Read>
auto WithContext(const std::string& context, Read&& read) {
    try {
        return read();
    } catch (const FormatError& error) {
        throw FormatError(context + ": " + error.what());
    }
}

std::string Describe(const char* what, size_t index) {
    return std::string(what) + " " + std::to_string(index);
}

// A list of exactly three items of one number type.
const nbt::List& ReadTriple(const nbt::Compound& compound, std::string_view name, TagType type) {
    const nbt::List& list = compound.GetList(name, type);
    if (list.Size() != 3)
        throw FormatError("tag \"" + std::string(name) + "\" holds " + std::to_string(list.Size()) +
                          " numbers, expected 3");
    return list;
}

ColorCode ReadKind(const nbt::Compound& compound, const std::vector<ColorCode>& palette) {
    const int32_t index = compound.Get<nbt::Int>("colorIndex");
    if (index < 0 || static_cast<size_t>(index) >= palette.size())
        throw FormatError("colorIndex " + std::to_string(index) + " is outside the palette of " +
                          std::to_string(palette.size()) + " names");
    return palette[static_cast<size_t>(index)];
}

std::vector<ColorCode> ReadPalette(const nbt::Compound& root) {
    const nbt::List& list = root.GetList("palette", TagType::String);
    std::vector<std::string> names;
    names.reserve(list.Size());
    for (const nbt::Tag& name : list) names.push_back(name.As<nbt::String>());
    return Palette::GetColorCodeMap(std::span<const std::string>(names));
}

Vector3i ReadSize(const nbt::Compound& root) {
    const nbt::List& size = ReadTriple(root, "size", TagType::Int);
    const Vector3i result(size.Get<nbt::Int>(0), size.Get<nbt::Int>(1), size.Get<nbt::Int>(2));
    if (result.x < 0 || result.y < 0 || result.z < 0)
        throw FormatError("tag \"size\" is negative: " + result.ToString());
    return result;
}

std::vector<PositionBlock> ReadBlocks(const nbt::Compound& root, const std::vector<ColorCode>& palette) {
    std::vector<PositionBlock> blocks;
    const nbt::List* list = root.GetOptionalList("blocks", TagType::Compound);
    if (!list) return blocks;
    blocks.reserve(list->Size());
    for (size_t i = 0; i < list->Size(); ++i) {
        WithContext(Describe("block", i), [&] {
            const auto& entry = list->Get<nbt::Compound>(i);
            const nbt::List& pos = ReadTriple(entry, "pos", TagType::Int);
            blocks.emplace_back(ReadKind(entry, palette), pos.Get<nbt::Int>(0), pos.Get<nbt::Int>(1),
                                pos.Get<nbt::Int>(2));
        });
    }
    return blocks;
}

PolylinePoint ReadPoint(const nbt::Compound& entry) {
    const nbt::List& vector = ReadTriple(entry, "vector", TagType::Float);
    return {{vector.Get<nbt::Float>(0), vector.Get<nbt::Float>(1), vector.Get<nbt::Float>(2)},
            entry.Get<nbt::Float>("radius")};
}

Database::FreeformShape ReadShape(const nbt::Compound& entry, const std::vector<ColorCode>& palette) {
    Database::FreeformShape shape;
    shape.colorCode = ReadKind(entry, palette);
    const std::string& name = entry.Get<nbt::String>("shape");
    const std::optional<PolylineShape> parsed = ParsePolylineShape(name);
    if (!parsed) throw FormatError("shape \"" + name + "\" is not a known outline");
    shape.shape = *parsed;
    const nbt::List& points = entry.GetList("polyLinePoints", TagType::Compound);
    shape.polylinePoints.reserve(points.Size());
    for (size_t i = 0; i < points.Size(); ++i)
        shape.polylinePoints.push_back(
            WithContext(Describe("point", i), [&] { return ReadPoint(points.Get<nbt::Compound>(i)); }));
    return shape;
}

std::vector<Database::FreeformShape> ReadShapes(const nbt::Compound& root,
                                                const std::vector<ColorCode>& palette) {
    std::vector<Database::FreeformShape> shapes;
    const nbt::List* list = root.GetOptionalList("meshes", TagType::Compound);
    if (!list) return shapes;
    shapes.reserve(list->Size());
    for (size_t i = 0; i < list->Size(); ++i)
        shapes.push_back(WithContext(Describe("shape", i),
                                     [&] { return ReadShape(list->Get<nbt::Compound>(i), palette); }));
    return shapes;
}

}  // namespace

std::vector<uint8_t> EncodeCreationNbt(std::span<const PositionBlock> blocks, const Vector3i& size,
                                       std::span<const Database::FreeformShape> shapes) {
    std::vector<uint8_t> out;
    // About 41 bytes per block entry; reserving once keeps the encoder from copying a large buffer.
    out.reserve(4096 + blocks.size() * 41);
    nbt::Encoder e(out, nbt::kJavaEdition);
    e.BeginNamed(TagType::Compound, "");

    e.BeginNamed(TagType::String, "Version");
    e.PutString(CUBEHARBOR_VERSION);

    if (!blocks.empty()) {
        e.BeginNamed(TagType::List, "blocks");
        e.BeginList(TagType::Compound, blocks.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            const PositionBlock& block = blocks[i];
            PutIntList(e, "pos", block.Position().x, block.Position().y, block.Position().z);
            e.BeginNamed(TagType::Int, "colorIndex");
            e.PutInt(KindIndex(block.ColorCode(), "block", i));
            e.EndCompound();
        }
    }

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

    e.EndCompound();
    return out;
}

std::vector<uint8_t> EncodeCreationFile(std::span<const PositionBlock> blocks, const Vector3i& size,
                                        std::span<const Database::FreeformShape> shapes) {
    return formats::GzipCompress(EncodeCreationNbt(blocks, size, shapes));
}

Database::CreationContent DecodeCreationFile(std::span<const uint8_t> bytes, size_t maxDecompressedSize) {
    const nbt::Document document = nbt::ReadCompressed(bytes, {}, maxDecompressedSize);
    const nbt::Compound& root = document.root;
    const std::vector<ColorCode> palette = ReadPalette(root);
    Database::CreationContent content;
    content.size = ReadSize(root);
    content.activeBlocks = ReadBlocks(root, palette);
    content.shapes = ReadShapes(root, palette);
    return content;
}

}  // namespace storage
