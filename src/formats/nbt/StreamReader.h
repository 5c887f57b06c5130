#pragma once
// The NBT stream reader: walks a document in wire order without building a tree, so that a large file (a
// creation of millions of small compounds) goes straight into the caller's own records. It is the one
// place where NBT bytes are decoded; the tree reader (Reader.h) is built on it.
//
// Outside data is hostile until proven otherwise: every length is checked against the bytes that remain
// before anything is allocated, nesting is bounded, names in a compound are unique, and every problem is a
// FormatError naming what was wrong and the byte offset where it was found. Skipped values are checked
// just as strictly, so a document one caller accepts is a document every caller accepts.
//
// How it is walked: EnterRoot, then NextEntry until it returns nothing. Each entry's value is then pending
// and is taken by the call of its type (ReadInt, ReadString, EnterCompound, EnterList, ...) or by Skip. A
// list's items are pending one after another, as many as EnterList said, with no call between them; a
// list closes by itself after its last item, a compound when NextEntry reaches its End.
//   - Asking for another type than the pending value has is a FormatError: the data is not what the
//     caller needs ("tag "colorIndex" is Short, expected Int at byte offset 812").
//   - Calling out of turn (a read with nothing pending, NextEntry while a value is pending or inside a
//     list) is a bug in the caller and throws std::logic_error.
// Arrays and lists of numbers too large to hold whole (a model's cells) can be taken a run at a time:
// EnterArray opens the pending array and gives its length, and ReadNumbers then hands over as many of its
// next elements, or of the next items of the open list of numbers, as the caller asks for.
// After any exception the reader is spent: the caller abandons it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "formats/Compression.h"
#include "formats/nbt/ByteOrder.h"
#include "formats/nbt/Format.h"
#include "formats/nbt/Tag.h"

namespace formats::nbt {

// Java Edition's own limit on compound and list nesting.
inline constexpr int kDefaultMaxDepth = 512;

struct ReadOptions {
    Format format = kJavaEdition;
    // The root compound is level 1; each compound or list inside takes one more.
    int maxDepth = kDefaultMaxDepth;
    // A file holds one document; bytes after it mean the file is not what it claims to be, unless the
    // caller reads a format that appends something on purpose.
    bool allowTrailingBytes = false;
    // What the duplicate check may hold of the names of the open compounds: each name's length plus
    // kNameOverhead. A compound of millions of entries is a few bytes an entry on the wire and far more
    // in the check, so readers of outside files whose compounds are small bound it.
    size_t maxNameBytes = SIZE_MAX;
};

// What the duplicate check holds per name besides its text, as maxNameBytes counts it.
inline constexpr size_t kNameOverhead = 64;

// Where a streamed document's bytes come from (an inflating stream, say), so that a large document is read
// through a window of fixed size instead of being held whole.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Up to `size` of the next bytes into `out`; 0 only at the end. Throws FormatError for bad data.
    virtual size_t Read(uint8_t* out, size_t size) = 0;
    // At least as many bytes as can still come: what a length may claim is checked against it before
    // anything is sized by the length.
    virtual size_t MostRemaining() const = 0;
};

class StreamReader {
  public:
    struct Entry {
        TagType type;           // never End
        std::string_view name;  // UTF-8; valid until the next call on the reader
    };
    struct ListHeader {
        TagType elementType;  // End only for an empty list
        size_t count;
    };

    // Reads the document in `bytes`, which must outlive the reader and the views it returns. Reads
    // nothing yet.
    explicit StreamReader(std::span<const uint8_t> bytes, const ReadOptions& options = {});
    // Reads the document from `source`, which must outlive the reader, through a window of its own: views
    // the reader returns are valid until the next call, as above.
    explicit StreamReader(ByteSource& source, const ReadOptions& options = {});
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // Reads the root's type and name (returned; valid until the next call) and opens the root compound.
    // The first call, and only once.
    std::string_view EnterRoot();

    // The next entry of the innermost open compound, whose value is then pending; or nothing at the
    // compound's End, which closes it. Closing the root ends the document, and then bytes after it are
    // refused unless options.allowTrailingBytes.
    std::optional<Entry> NextEntry();

    // Each takes the pending value, which must be of that type.
    Byte ReadByte() { return ReadScalar<Byte>(TagType::Byte, "a Byte"); }
    Short ReadShort() { return ReadScalar<Short>(TagType::Short, "a Short"); }
    Int ReadInt() { return ReadScalar<Int>(TagType::Int, "an Int"); }
    Long ReadLong() { return ReadScalar<Long>(TagType::Long, "a Long"); }
    Float ReadFloat();
    Double ReadDouble();
    // UTF-8 (checked, and converted from modified UTF-8 for Java Edition); valid until the next call.
    std::string_view ReadString();
    ByteArray ReadByteArray();
    IntArray ReadIntArray();
    LongArray ReadLongArray();

    // Opens the pending compound: NextEntry walks its entries.
    void EnterCompound();
    // Opens the pending list: its items are pending next, one after another.
    ListHeader EnterList();
    // As EnterList, for a list whose items must be of elementType (an empty list of End counts as an
    // empty list of any type, as writers commonly store empty lists that way). Returns the count.
    size_t EnterList(TagType elementType);

    // Opens the pending array, which must be of `type` (ByteArray, IntArray or LongArray), and returns its
    // length; its elements are then taken with ReadNumbers, and the array closes after its last one.
    size_t EnterArray(TagType type);
    // The next out.size() elements of the open array, or items of the open list of numbers, in the
    // machine's byte order: int8_t for ByteArray and Byte, int16_t for Short, int32_t for IntArray and
    // Int, int64_t for LongArray and Long. At most as many as are left; a list of numbers of another type
    // is a FormatError, as ReadInt would give.
    template <class T>
    void ReadNumbers(std::span<T> out);

    // Takes the pending value, however deep, checking it as strictly as reading would; allocates nothing
    // for arrays and lists of numbers.
    void Skip();

    // The type of the pending value; End when none is pending.
    TagType Pending() const { return pending_; }
    // Open compounds and lists, the root included.
    size_t Depth() const { return depth_; }
    // True once the root compound is closed.
    bool Finished() const { return finished_; }
    // Bytes read so far; after Finished, the document's size.
    size_t Offset() const { return base_ + pos_; }
    // The bytes that remain (for a streamed document, at most that many).
    size_t Remaining() const { return size_ - pos_ + (source_ ? source_->MostRemaining() : 0); }

    // A fast path for callers that know the exact bytes their own writer gives a list item: the next
    // `size` bytes (at most the window's size) while a list item is pending, or nullptr when fewer remain.
    // Reads nothing.
    const uint8_t* PeekItem(size_t size) {
        if (size_ - pos_ < size && !Fill(size)) [[unlikely]]
            return nullptr;
        return data_ + pos_;
    }
    // Takes the pending list item as the `size` bytes PeekItem showed, which the caller has checked to be
    // one whole valid item that nests at most two levels (a compound with a list in it).
    void TakeItem(size_t size) {
        if (depth_ + 2 > maxDepth_) [[unlikely]]
            FailDepth(Offset());
        pending_ = TagType::End;
        pos_ += size;
        ValueDone();
    }

  private:
    enum class FrameKind : uint8_t { Compound, List };
    // One open compound or list.
    struct Frame {
        FrameKind kind = FrameKind::Compound;
        TagType elementType = TagType::End;  // lists
        size_t count = 0;                    // lists
        size_t remaining = 0;                // lists: items not yet finished
        size_t namesMark = 0;                // compounds: where their names start in names_
        size_t decodedMark = 0;              // compounds: decodedNames_.size() when they opened
        size_t nameBytesMark = 0;            // compounds: nameBytes_ when they opened
    };

    template <class T>
    T ReadScalar(TagType type, const char* what) {
        Take(type);
        T value = Number<T>(what);
        ValueDone();
        return value;
    }

    template <class T>
    T Number(const char* what) {
        if (size_ - pos_ < sizeof(T) && !Fill(sizeof(T))) [[unlikely]]
            FailTruncated(sizeof(T), what);
        T value;
        std::memcpy(&value, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return swap_ ? detail::ByteSwap(value) : value;
    }

    // Takes the pending value as `type`.
    void Take(TagType type) {
        if (pending_ != type) [[unlikely]]
            FailPendingType(type);
        pending_ = TagType::End;
    }

    // After a value is read in full: the next item of a list becomes pending, or a finished list closes.
    void ValueDone() {
        Frame& top = frames_[depth_ - 1];
        if (top.kind == FrameKind::Compound) return;
        if (--top.remaining > 0) {
            pending_ = top.elementType;
        } else {
            CloseFinishedLists();
        }
    }

    void CloseFinishedLists();
    Frame& Open(FrameKind kind);
    void CheckDepth(size_t at) const {
        if (depth_ >= maxDepth_) [[unlikely]]
            FailDepth(at);
    }
    TagType ReadTagType();
    size_t ReadCount(const char* what, size_t minItemSize);
    std::string_view ReadText(std::string& decoded);
    bool IsDuplicate(const Frame& compound, std::string_view name);
    void CountName(std::string_view name, size_t at);
    template <class Element>
    std::vector<Element> ReadArray(TagType type);
    // Copies `count` numbers of the wire into `out`, swapped to the machine's order.
    template <class T>
    void CopyNumbers(T* out, size_t count, const char* what);
    void TakeListItems(size_t count);
    void SkipArray(TagType type, const char* what, size_t elementSize);
    // Takes the pending compound if it is empty; false, taking nothing, otherwise.
    bool SkipEmptyCompound();
    void EndDocument();
    // Makes at least `needed` bytes (at most the window's size) available at pos_, reading from the
    // source; false when the document ends first (always, for a document in memory).
    bool Fill(size_t needed);
    // Moves past `count` bytes, which may be more than the window holds.
    void Discard(size_t count, const char* what);

    [[noreturn]] void Fail(const std::string& problem, size_t at) const;
    [[noreturn]] void FailDepth(size_t at) const;
    [[noreturn]] void FailTruncated(size_t needed, const char* what) const;
    [[noreturn]] void FailPendingType(TagType wanted) const;
    [[noreturn]] static void Misuse(const char* what);

    const uint8_t* data_;
    size_t size_;  // of data_
    size_t pos_ = 0;
    size_t base_ = 0;               // the document offset of data_[0]
    ByteSource* source_ = nullptr;  // streamed documents only
    std::vector<uint8_t> window_;   // streamed documents: data_ points into it
    // Streamed documents: names of open compounds that viewed the window before it moved on.
    std::deque<std::string> keptNames_;
    ReadOptions options_;
    bool swap_;        // the wire order differs from the machine's
    size_t maxDepth_;  // options_.maxDepth, 0 when negative
    bool started_ = false;
    bool finished_ = false;
    TagType pending_ = TagType::End;
    // The open array (End when none) and its elements not yet taken.
    TagType arrayType_ = TagType::End;
    size_t arrayLeft_ = 0;
    std::vector<Frame> frames_;  // frames_[0, depth_) are open; frames_[0] is the root
    size_t depth_ = 0;
    std::string rootName_;  // decoded root name
    // The names so far of all open compounds, for the duplicate check: a stack, since an inner compound
    // closes before its outer one goes on. They view the input, or decodedNames_ for names that modified
    // UTF-8 spells differently: a list, so that adding keeps the earlier ones where they are (and an
    // empty one allocates nothing, as most documents have no such names).
    std::vector<std::string_view> names_;
    std::list<std::string> decodedNames_;
    // Per depth, the names of a compound with many, as a set; filled only once a compound has many.
    std::vector<std::unordered_set<std::string_view>> manyNames_;
    std::string decodedText_;  // the last string that needed conversion from modified UTF-8
    size_t nameBytes_ = 0;     // of names_, as options_.maxNameBytes counts them
};

// The NBT bytes inside `bytes` (gzip, zlib or plain, see DetectCompression) as a source, inflated as the
// reader takes them; more than maxSize bytes are refused with a FormatError.
class InflatingSource final : public ByteSource {
  public:
    explicit InflatingSource(std::span<const uint8_t> bytes, size_t maxSize = kDefaultMaxDecompressedSize)
        : inflater_(bytes, maxSize) {}
    // The same for data that comes in pieces (a file), compressed as `kind` says; `input` must outlive
    // the source.
    InflatingSource(ByteInput& input, Compression kind, size_t maxSize) : inflater_(input, kind, maxSize) {}
    size_t Read(uint8_t* out, size_t size) override { return inflater_.Read(out, size); }
    size_t MostRemaining() const override { return inflater_.MostRemaining(); }

  private:
    InflatingReader inflater_;
};

// The NBT bytes inside `bytes`: gzip or zlib data (see DetectCompression) is inflated into `inflated`,
// which must then outlive the returned span; anything else is `bytes` itself. Either way more than
// maxSize bytes are refused with a FormatError.
std::span<const uint8_t> UndoCompression(std::span<const uint8_t> bytes, std::vector<uint8_t>& inflated,
                                         size_t maxSize = kDefaultMaxDecompressedSize);

}  // namespace formats::nbt
