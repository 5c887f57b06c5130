#include "formats/nbt/Reader.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace formats::nbt {

namespace detail {
struct CompoundAccess {
    static std::vector<CompoundEntry>& Entries(Compound& compound) { return compound.entries_; }
};
}  // namespace detail

namespace {

constexpr size_t kMaxListReserve = 1 << 16;

// Builds the tree of what the stream reader walks. The stream reader has checked everything (types,
// lengths, depth, unique names) by the time a value reaches here.
class TreeBuilder {
  public:
    explicit TreeBuilder(StreamReader& reader) : reader_(reader) {}

    Document ReadDocument() {
        Document document;
        document.rootName = reader_.EnterRoot();
        ReadEntries(document.root);
        return document;
    }

  private:
    Tag ReadValue(TagType type) {
        switch (type) {
            case TagType::Byte:
                return reader_.ReadByte();
            case TagType::Short:
                return reader_.ReadShort();
            case TagType::Int:
                return reader_.ReadInt();
            case TagType::Long:
                return reader_.ReadLong();
            case TagType::Float:
                return reader_.ReadFloat();
            case TagType::Double:
                return reader_.ReadDouble();
            case TagType::ByteArray:
                return reader_.ReadByteArray();
            case TagType::IntArray:
                return reader_.ReadIntArray();
            case TagType::LongArray:
                return reader_.ReadLongArray();
            case TagType::String:
                return String(reader_.ReadString());
            case TagType::List: {
                const StreamReader::ListHeader header = reader_.EnterList();
                List list(header.elementType);
                // The count is checked against the bytes that remain, but an item in memory can be forty
                // times its wire size: reserve a bounded amount and let real items grow the list.
                list.Reserve(std::min<size_t>(header.count, kMaxListReserve));
                for (size_t i = 0; i < header.count; ++i) list.Add(ReadValue(header.elementType));
                return list;
            }
            case TagType::Compound: {
                Compound compound;
                reader_.EnterCompound();
                ReadEntries(compound);
                return compound;
            }
            case TagType::End:
                break;
        }
        throw std::logic_error("NBT: the stream reader reported an End value");
    }

    // Reads the entries of the compound just opened. They gather in a buffer kept per depth and move into
    // the compound at its end, so that each compound makes one allocation of exactly its size.
    void ReadEntries(Compound& compound) {
        const size_t level = reader_.Depth();
        if (pending_.size() <= level) pending_.resize(level + 1);
        pending_[level].clear();
        while (const std::optional<StreamReader::Entry> entry = reader_.NextEntry()) {
            CompoundEntry read{std::string(entry->name), {}};  // the name's view ends with the next read
            read.value = ReadValue(entry->type);
            pending_[level].push_back(std::move(read));  // by index: nested reads may grow pending_
        }
        std::vector<CompoundEntry>& entries = detail::CompoundAccess::Entries(compound);
        std::vector<CompoundEntry>& gathered = pending_[level];
        entries.reserve(gathered.size());
        std::move(gathered.begin(), gathered.end(), std::back_inserter(entries));
        gathered.clear();
    }

    StreamReader& reader_;
    std::vector<std::vector<CompoundEntry>> pending_;  // per depth, see ReadEntries
};

}  // namespace

PrefixRead ReadPrefix(std::span<const uint8_t> bytes, const ReadOptions& options) {
    ReadOptions prefix = options;
    prefix.allowTrailingBytes = true;
    StreamReader reader(bytes, prefix);
    PrefixRead result;
    result.document = TreeBuilder(reader).ReadDocument();
    result.size = reader.Offset();
    return result;
}

Document Read(std::span<const uint8_t> bytes, const ReadOptions& options) {
    StreamReader reader(bytes, options);  // refuses trailing bytes itself unless they are allowed
    return TreeBuilder(reader).ReadDocument();
}

Document ReadCompressed(std::span<const uint8_t> bytes, const ReadOptions& options,
                        size_t maxDecompressedSize) {
    std::vector<uint8_t> inflated;
    return Read(UndoCompression(bytes, inflated, maxDecompressedSize), options);
}

}  // namespace formats::nbt
