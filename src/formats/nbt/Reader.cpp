#include "formats/nbt/Reader.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_set>

#include "formats/Errors.h"
#include "formats/nbt/ByteOrder.h"
#include "formats/nbt/ModifiedUtf8.h"

namespace formats::nbt {

namespace detail {
struct CompoundAccess {
    static std::vector<CompoundEntry>& Entries(Compound& compound) { return compound.entries_; }
};
}  // namespace detail

namespace {

// The smallest number of bytes a payload of each type takes on the wire; lets a list's count be checked
// against the bytes that remain before its items are allocated.
size_t MinPayloadSize(TagType type) {
    switch (type) {
        case TagType::End:
            return 0;
        case TagType::Byte:
            return 1;
        case TagType::Short:
            return 2;
        case TagType::Int:
            return 4;
        case TagType::Long:
            return 8;
        case TagType::Float:
            return 4;
        case TagType::Double:
            return 8;
        case TagType::ByteArray:
            return 4;
        case TagType::String:
            return 2;
        case TagType::List:
            return 5;
        case TagType::Compound:
            return 1;
        case TagType::IntArray:
            return 4;
        case TagType::LongArray:
            return 4;
    }
    return 0;
}

// Compounds above this size check names for duplicates with a hash set instead of a scan.
constexpr size_t kLinearDuplicateCheck = 16;

template <Endian E>
class Parser {
  public:
    Parser(std::span<const uint8_t> bytes, const ReadOptions& options)
        : data_(bytes.data()), size_(bytes.size()), options_(options) {}

    Document ReadDocument() {
        Document document;
        size_t at = pos_;
        TagType type = ReadTagType();
        if (type != TagType::Compound) {
            Fail("the root tag is " + std::string(TagTypeName(type)) + ", expected Compound", at);
        }
        ReadStringInto(document.rootName);
        ReadCompound(document.root, 1);
        return document;
    }

    size_t Offset() const { return pos_; }

  private:
    [[noreturn]] void Fail(const std::string& problem, size_t at) const {
        throw FormatError("NBT: " + problem + " at byte offset " + std::to_string(at));
    }

    size_t Remaining() const { return size_ - pos_; }

    static std::string ByteCount(uint64_t count) {
        return std::to_string(count) + (count == 1 ? " byte" : " bytes");
    }

    void Need(size_t count, const char* what) const {
        if (count > Remaining()) {
            Fail("data ends inside " + std::string(what) + " (" + ByteCount(count) + " needed, " +
                     std::to_string(Remaining()) + " left)",
                 pos_);
        }
    }

    template <class T>
    T ReadNumber(const char* what) {
        Need(sizeof(T), what);
        T value;
        std::memcpy(&value, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return FromWire(value);
    }

    template <class T>
    static T FromWire(T value) {
        if constexpr ((E == Endian::Big) == (std::endian::native == std::endian::big)) {
            return value;
        } else {
            return detail::ByteSwap(value);
        }
    }

    TagType ReadTagType() {
        size_t at = pos_;
        auto id = ReadNumber<uint8_t>("a tag type");
        if (id > kLastTagType) Fail("unknown tag type " + std::to_string(id), at);
        return static_cast<TagType>(id);
    }

    // A signed 32-bit count of items of at least minItemSize bytes each, checked against what remains.
    size_t ReadCount(const char* what, size_t minItemSize) {
        size_t at = pos_;
        auto count = ReadNumber<int32_t>(what);
        if (count < 0) Fail("negative length " + std::to_string(count) + " of " + what, at);
        auto length = static_cast<size_t>(count);
        if (minItemSize > 0 && length > Remaining() / minItemSize) {
            Fail("length " + std::to_string(length) + " of " + what + " needs at least " +
                     ByteCount(uint64_t{length} * minItemSize) + ", " + std::to_string(Remaining()) + " left",
                 at);
        }
        return length;
    }

    void ReadStringInto(std::string& out) {
        size_t at = pos_;
        auto length = ReadNumber<uint16_t>("a string length");
        Need(length, "a string");
        std::string_view bytes(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        if (options_.format.strings == StringEncoding::ModifiedUtf8) {
            if (!DecodeModifiedUtf8(bytes, out)) Fail("string is not valid modified UTF-8", at);
        } else {
            if (!IsValidUtf8(bytes)) Fail("string is not valid UTF-8", at);
            out.assign(bytes);
        }
    }

    template <class Element>
    std::vector<Element> ReadArray(const char* what) {
        size_t count = ReadCount(what, sizeof(Element));
        std::vector<Element> items(count);
        if (count > 0) std::memcpy(items.data(), data_ + pos_, count * sizeof(Element));
        pos_ += count * sizeof(Element);
        for (Element& item : items) item = FromWire(item);
        return items;
    }

    void CheckDepth(int depth, size_t at) const {
        if (depth > options_.maxDepth) {
            Fail("nesting deeper than " + std::to_string(options_.maxDepth) + " levels", at);
        }
    }

    Tag ReadPayload(TagType type, int depth) {
        switch (type) {
            case TagType::Byte:
                return ReadNumber<Byte>("a Byte");
            case TagType::Short:
                return ReadNumber<Short>("a Short");
            case TagType::Int:
                return ReadNumber<Int>("an Int");
            case TagType::Long:
                return ReadNumber<Long>("a Long");
            case TagType::Float:
                return std::bit_cast<Float>(ReadNumber<uint32_t>("a Float"));
            case TagType::Double:
                return std::bit_cast<Double>(ReadNumber<uint64_t>("a Double"));
            case TagType::ByteArray:
                return ReadArray<int8_t>("a ByteArray");
            case TagType::IntArray:
                return ReadArray<int32_t>("an IntArray");
            case TagType::LongArray:
                return ReadArray<int64_t>("a LongArray");
            case TagType::String: {
                String text;
                ReadStringInto(text);
                return text;
            }
            case TagType::List: {
                List list;
                ReadList(list, depth);
                return list;
            }
            case TagType::Compound: {
                Compound compound;
                ReadCompound(compound, depth);
                return compound;
            }
            case TagType::End:
                break;
        }
        Fail("an End tag has no payload", pos_);
    }

    void ReadList(List& list, int depth) {
        size_t at = pos_;
        CheckDepth(depth, at);
        TagType elementType = ReadTagType();
        size_t count = ReadCount("a list", MinPayloadSize(elementType));
        if (elementType == TagType::End && count > 0) {
            Fail("a list of End cannot hold " + std::to_string(count) + " items", at);
        }
        list = List(elementType);
        list.Reserve(count);
        for (size_t i = 0; i < count; ++i) list.Add(ReadPayload(elementType, depth + 1));
    }

    void ReadCompound(Compound& compound, int depth) {
        CheckDepth(depth, pos_);
        // Entries gather in a buffer kept per depth and move into the compound at its end, so that each
        // compound makes one allocation of exactly its size.
        auto level = static_cast<size_t>(depth);
        if (pending_.size() <= level) pending_.resize(level + 1);
        pending_[level].clear();
        std::unordered_set<std::string> names;  // filled only for large compounds
        for (;;) {
            size_t at = pos_;
            TagType type = ReadTagType();
            if (type == TagType::End) break;
            CompoundEntry entry;
            ReadStringInto(entry.name);
            if (IsDuplicate(pending_[level], names, entry.name)) {
                Fail("duplicate tag \"" + entry.name + "\" in a compound", at);
            }
            entry.value = ReadPayload(type, depth + 1);
            pending_[level].push_back(std::move(entry));  // by index: nested reads may grow pending_
        }
        std::vector<CompoundEntry>& entries = detail::CompoundAccess::Entries(compound);
        std::vector<CompoundEntry>& gathered = pending_[level];
        entries.reserve(gathered.size());
        std::move(gathered.begin(), gathered.end(), std::back_inserter(entries));
        gathered.clear();
    }

    static bool IsDuplicate(const std::vector<CompoundEntry>& entries, std::unordered_set<std::string>& names,
                            const std::string& name) {
        if (entries.size() < kLinearDuplicateCheck) {
            for (const CompoundEntry& entry : entries) {
                if (entry.name == name) return true;
            }
            return false;
        }
        if (names.empty()) {
            for (const CompoundEntry& entry : entries) names.insert(entry.name);
        }
        return !names.insert(name).second;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    const ReadOptions& options_;
    std::vector<std::vector<CompoundEntry>> pending_;  // per depth, see ReadCompound
};

template <Endian E>
PrefixRead ParseWith(std::span<const uint8_t> bytes, const ReadOptions& options) {
    Parser<E> parser(bytes, options);
    PrefixRead result;
    result.document = parser.ReadDocument();
    result.size = parser.Offset();
    return result;
}

}  // namespace

PrefixRead ReadPrefix(std::span<const uint8_t> bytes, const ReadOptions& options) {
    if (options.format.endian == Endian::Big) return ParseWith<Endian::Big>(bytes, options);
    return ParseWith<Endian::Little>(bytes, options);
}

Document Read(std::span<const uint8_t> bytes, const ReadOptions& options) {
    PrefixRead result = ReadPrefix(bytes, options);
    if (!options.allowTrailingBytes && result.size != bytes.size()) {
        throw FormatError("NBT: " + std::to_string(bytes.size() - result.size) +
                          " unexpected bytes after the root tag at byte offset " +
                          std::to_string(result.size));
    }
    return std::move(result.document);
}

Document ReadCompressed(std::span<const uint8_t> bytes, const ReadOptions& options,
                        size_t maxDecompressedSize) {
    if (DetectCompression(bytes) == Compression::None && bytes.size() <= maxDecompressedSize) {
        return Read(bytes, options);
    }
    std::vector<uint8_t> raw = Decompress(bytes, maxDecompressedSize);
    return Read(raw, options);
}

}  // namespace formats::nbt
