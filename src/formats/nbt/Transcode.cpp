/*
 * Copies a document by pulling one value at a time from the reader and pushing it straight to the
 * encoder. CopyEntries and CopyValue call each other for nested compounds, so reader and encoder
 * move through the same structure in step, and the call stack grows with the nesting.
 */
#include "formats/nbt/Transcode.h"

#include <optional>
#include <stdexcept>

namespace formats::nbt {
namespace {

void CopyValue(StreamReader& in, Encoder& out, TagType type, const EntryFilter& skip);

// The open compound's entries, then its end.
void CopyEntries(StreamReader& in, Encoder& out, const EntryFilter& skip) {
    while (const std::optional<StreamReader::Entry> entry = in.NextEntry()) {
        // An empty std::function would throw if called, so it is tested first. The filter is asked
        // before BeginNamed, while nothing of the entry has reached the encoder.
        if (skip && skip(entry->name)) {
            // The payload still has to be passed over before the next entry can be read.
            in.Skip();
            continue;
        }
        out.BeginNamed(entry->type, entry->name);
        CopyValue(in, out, entry->type, skip);
    }
    out.EndCompound();
}

void CopyValue(StreamReader& in, Encoder& out, TagType type, const EntryFilter& skip) {
    switch (type) {
        case TagType::Byte:
            return out.PutByte(in.ReadByte());
        case TagType::Short:
            return out.PutShort(in.ReadShort());
        case TagType::Int:
            return out.PutInt(in.ReadInt());
        case TagType::Long:
            return out.PutLong(in.ReadLong());
        case TagType::Float:
            return out.PutFloat(in.ReadFloat());
        case TagType::Double:
            return out.PutDouble(in.ReadDouble());
        case TagType::String:
            return out.PutString(in.ReadString());
        case TagType::ByteArray:
            return out.PutByteArray(in.ReadByteArray());
        case TagType::IntArray:
            return out.PutIntArray(in.ReadIntArray());
        case TagType::LongArray:
            return out.PutLongArray(in.ReadLongArray());
        case TagType::List: {
            const StreamReader::ListHeader list = in.EnterList();
            out.BeginList(list.elementType, list.count);
            // The count is announced up front, so items are never dropped; the filter applies only
            // to named entries in compounds within them.
            for (size_t i = 0; i < list.count; ++i) CopyValue(in, out, list.elementType, skip);
            return;
        }
        case TagType::Compound:
            in.EnterCompound();
            return CopyEntries(in, out, skip);
        case TagType::End:
            break;
    }
    throw std::logic_error("NBT: the stream reader handed out End as a value");
}

}  // namespace

void Transcode(StreamReader& in, Encoder& out, const EntryFilter& skipEntry) {
    // EnterRoot opens the root compound, so CopyEntries follows directly without EnterCompound.
    // The root's own name is not put to the filter.
    out.BeginNamed(TagType::Compound, in.EnterRoot());
    CopyEntries(in, out, skipEntry);
}

}  // namespace formats::nbt
