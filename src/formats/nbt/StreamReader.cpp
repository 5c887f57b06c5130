/*
 * Decodes NBT from memory or through a moving window over a source, checking the data as it goes.
 * A stack of frames holds the open compounds and lists, and pending_ holds the type of the value
 * that must be taken next. NextEntry sets pending_ for a compound's entry, a typed read clears it
 * through Take, and ValueDone then makes the next list item pending or closes finished lists. An
 * open array is tracked apart from the frames, by arrayType_ and arrayLeft_. Wire reads go through
 * Number, ReadText, CopyNumbers and Discard, which call Fill when the window runs short; Fill may
 * move the bytes, so the stored names have to move with them.
 */
#include "formats/nbt/StreamReader.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "formats/Errors.h"
#include "formats/nbt/ModifiedUtf8.h"

namespace formats::nbt {

namespace {

// The smallest number of bytes a payload of each type takes on the wire; lets a list's count be checked
// against the bytes that remain before anything is sized by it. Exact for the fixed-size numbers.
size_t MinPayloadSize(TagType type) {
    switch (type) {
        case TagType::End:
            return 0;
        case TagType::Byte:
            return 1;
        case TagType::Short:
            return 2;
        case TagType::Int:
        case TagType::Float:
            return 4;
        case TagType::Long:
        case TagType::Double:
            return 8;
        // An empty array is just its four-byte count, and an empty string just its two-byte
        // length.
        case TagType::ByteArray:
        case TagType::IntArray:
        case TagType::LongArray:
            return 4;
        case TagType::String:
            return 2;
        case TagType::List:
            // An empty list still has one byte of element type and four of count.
            return 5;
        case TagType::Compound:
            // An empty compound is a lone End byte.
            return 1;
    }
    return 0;
}

// Relies on the six number types standing together in TagType, from Byte to Double.
bool IsFixedSizeNumber(TagType type) {
    return type >= TagType::Byte && type <= TagType::Double;
}

// The array of each element type (End for none) and the type of a list's items.
template <class T>
constexpr TagType ArrayOf() {
    // A two-byte type gives End, which no open array has, so ReadNumbers with int16_t works on
    // lists only.
    if constexpr (sizeof(T) == 1) return TagType::ByteArray;
    if constexpr (sizeof(T) == 4) return TagType::IntArray;
    if constexpr (sizeof(T) == 8) return TagType::LongArray;
    return TagType::End;
}

// Float and Double are never the answer, so asking for int32_t from a list of Float is a type
// error, not a reinterpretation of its bits.
template <class T>
constexpr TagType ItemOf() {
    if constexpr (sizeof(T) == 1) return TagType::Byte;
    if constexpr (sizeof(T) == 2) return TagType::Short;
    if constexpr (sizeof(T) == 4) return TagType::Int;
    return TagType::Long;
}

const char* ArrayName(TagType type) {
    switch (type) {
        case TagType::ByteArray:
            return "a ByteArray";
        case TagType::IntArray:
            return "an IntArray";
        default:
            return "a LongArray";
    }
}

// A streamed document's window: larger than the longest string (64 KiB), so that any single piece of the
// wire fits at once.
constexpr size_t kWindowSize = size_t{1} << 20;

// Compounds above this size check names for duplicates with a hash set instead of a scan.
constexpr size_t kLinearDuplicateCheck = 16;

std::string ByteCount(uint64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string TagNamed(std::string_view name) {
    return "tag \"" + std::string(name) + "\"";
}

std::string TypeName(TagType type) {
    return std::string(TagTypeName(type));
}

}  // namespace

// A negative maxDepth becomes 0, and then CheckDepth refuses even the root compound.
StreamReader::StreamReader(std::span<const uint8_t> bytes, const ReadOptions& options)
    : data_(bytes.data()),
      size_(bytes.size()),
      options_(options),
      swap_((options.format.endian == Endian::Big) != (std::endian::native == std::endian::big)),
      maxDepth_(static_cast<size_t>(std::max(options.maxDepth, 0))) {
    // Room for the usual document at once: small documents are read by the thousand (palettes of
    // Bedrock subchunks), where growing these step by step would cost more than the reading.
    frames_.reserve(8);
    names_.reserve(16);
}

// Starts with no bytes at all, so the first read goes to Fill. The window is sized once here and
// not resized later, which keeps data_ valid.
StreamReader::StreamReader(ByteSource& source, const ReadOptions& options)
    : StreamReader(std::span<const uint8_t>(), options) {
    source_ = &source;
    window_.resize(kWindowSize);
    data_ = window_.data();
}

// Moves the unread tail to the front of the window and reads more behind it. Views into the window
// handed out earlier no longer hold their text afterwards, so names_ is repaired before the move.
// Data in memory returns false at once and stays put.
bool StreamReader::Fill(size_t needed) {
    if (!source_ || needed > window_.size()) return false;
    // Names of open compounds that view the bytes about to move are copied first.
    const uint8_t* windowStart = window_.data();
    const uint8_t* windowEnd = windowStart + window_.size();
    // A deque keeps its strings in place when one is added at the end or when it is swapped, so
    // the views made below stay good.
    std::deque<std::string> kept;
    for (std::string_view& name : names_) {
        const auto* at = reinterpret_cast<const uint8_t*>(name.data());
        const bool inWindow = at >= windowStart && at < windowEnd;
        // Names saved by an earlier Fill have to be copied again, because the swap below lets the
        // old strings go. Those of compounds closed since are dropped that way, so the store does
        // not grow with the document. Names in decodedNames_ match neither test and are left
        // alone.
        const bool inKept = !inWindow && !keptNames_.empty() &&
                            std::any_of(keptNames_.begin(), keptNames_.end(),
                                        [&](const std::string& k) { return k.data() == name.data(); });
        if (inWindow || inKept) name = kept.emplace_back(name);
    }
    keptNames_.swap(kept);
    // These sets hold views of the old bytes as well. An empty set tells IsDuplicate to build it
    // anew.
    for (auto& many : manyNames_) many.clear();  // rebuilt from names_ when next needed

    const size_t left = size_ - pos_;
    std::memmove(window_.data(), window_.data() + pos_, left);
    // base_ grows by what pos_ loses, so Offset() gives the same answer before and after the move.
    base_ += pos_;
    pos_ = 0;
    size_ = left;
    // A source may give fewer bytes than asked for, so one call need not be enough; only 0 means
    // the end.
    while (size_ < needed) {
        const size_t read = source_->Read(window_.data() + size_, window_.size() - size_);
        if (read == 0) return false;
        size_ += read;
    }
    return true;
}

// Goes window by window, so a skipped array of many megabytes needs no more memory than the
// window. If the data ends midway, the error gives the bytes still missing, not the original
// count.
void StreamReader::Discard(size_t count, const char* what) {
    while (count > 0) {
        if (size_ == pos_ && !Fill(1)) FailTruncated(count, what);
        const size_t step = std::min(count, size_ - pos_);
        pos_ += step;
        count -= step;
    }
}

// --- Errors ---

void StreamReader::Fail(const std::string& problem, size_t at) const {
    throw FormatError("NBT: " + problem + " at byte offset " + std::to_string(at));
}

void StreamReader::FailDepth(size_t at) const {
    Fail("nesting deeper than " + std::to_string(options_.maxDepth) + " levels", at);
}

void StreamReader::FailTruncated(size_t needed, const char* what) const {
    Fail("data ends inside " + std::string(what) + " (" + ByteCount(needed) + " needed, " +
             std::to_string(Remaining()) + " left)",
         Offset());
}

// Tells the two kinds of failure apart: nothing pending is the caller's mistake, another type is
// the data's.
void StreamReader::FailPendingType(TagType wanted) const {
    if (pending_ == TagType::End) Misuse("a value was read while none is pending");
    const Frame& top = frames_[depth_ - 1];
    const std::string found = TypeName(pending_) + ", expected " + TypeName(wanted);
    // The last name is that of the pending entry: NextEntry pushed it, and inner compounds closed
    // since have taken their own names off.
    if (top.kind == FrameKind::Compound) Fail(TagNamed(names_.back()) + " is " + found, Offset());
    // Items are numbered from 0: with a count of 5 and 3 remaining, two are finished and the
    // message names item 2.
    Fail("list item " + std::to_string(top.count - top.remaining) + " is " + found, Offset());
}

void StreamReader::Misuse(const char* what) {
    throw std::logic_error(std::string("NBT stream reader used out of turn: ") + what);
}

// --- Wire pieces ---

TagType StreamReader::ReadTagType() {
    // Taken before the read, so that the error points at the type byte and not past it.
    const size_t at = Offset();
    const auto id = Number<uint8_t>("a tag type");
    if (id > kLastTagType) Fail("unknown tag type " + std::to_string(id), at);
    return static_cast<TagType>(id);
}

// A signed 32-bit count of items of at least minItemSize bytes each, checked against what remains.
size_t StreamReader::ReadCount(const char* what, size_t minItemSize) {
    const size_t at = Offset();
    const auto count = Number<int32_t>(what);
    if (count < 0) Fail("negative length " + std::to_string(count) + " of " + what, at);
    const auto length = static_cast<size_t>(count);
    // Divides rather than multiplies, so a huge length cannot overflow the test. An IntArray of
    // 1000 with 3999 bytes left fails, as 3999 / 4 is 999. With a minimum size of 0 there is
    // nothing to compare, and EnterList refuses such lists unless they are empty.
    if (minItemSize > 0 && length > Remaining() / minItemSize) {
        Fail("length " + std::to_string(length) + " of " + what + " needs at least " +
                 ByteCount(uint64_t{length} * minItemSize) + ", " + std::to_string(Remaining()) + " left",
             at);
    }
    return length;
}

// A string as UTF-8: a view of the input where the wire form is already UTF-8, else of `decoded`, which
// holds the conversion.
std::string_view StreamReader::ReadText(std::string& decoded) {
    // Errors about the text point at its length field, where the string begins on the wire.
    const size_t at = Offset();
    const auto length = Number<uint16_t>("a string length");
    // A length of at most 65535 fits the window, so Fill can fail here only because the data ends.
    if (size_ - pos_ < length && !Fill(length)) FailTruncated(length, "a string");
    const std::string_view wire(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    if (options_.format.strings == StringEncoding::Utf8) {
        if (!IsValidUtf8(wire)) Fail("string is not valid UTF-8", at);
        return wire;
    }
    // Plain ASCII needs no conversion, so it stays a view and `decoded` is left untouched.
    if (IsPlainAscii(wire)) return wire;
    if (!DecodeModifiedUtf8(wire, decoded)) Fail("string is not valid modified UTF-8", at);
    return decoded;
}

// Frames are reused and frames_ does not shrink, so a frame may still hold values of an earlier
// compound or list. The marks are set here and the list fields by EnterList. The reference holds
// until frames_ grows.
StreamReader::Frame& StreamReader::Open(FrameKind kind) {
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.kind = kind;
    if (kind == FrameKind::Compound) {
        // NextEntry cuts the name stores back to these marks when the compound ends.
        frame.namesMark = names_.size();
        frame.decodedMark = decodedNames_.size();
        frame.nameBytesMark = nameBytes_;
        // Clearing costs a set its buckets even when it is empty.
        if (depth_ <= manyNames_.size() && !manyNames_[depth_ - 1].empty()) manyNames_[depth_ - 1].clear();
    }
    return frame;
}

// Called when the innermost list is done, whatever its `remaining` says. A closed list is itself
// an item of the one below, so closing can run down several levels: if the last item of a list is
// a list, finishing the inner one finishes both. Stops at a compound, or at a list with items
// left, whose next item becomes pending.
void StreamReader::CloseFinishedLists() {
    for (;;) {
        --depth_;  // a finished list; the root below it is a compound, so depth_ stays above 0
        Frame& below = frames_[depth_ - 1];
        if (below.kind == FrameKind::Compound) return;
        if (--below.remaining > 0) {
            pending_ = below.elementType;
            return;
        }
    }
}

bool StreamReader::IsDuplicate(const Frame& compound, std::string_view name) {
    const auto first = names_.begin() + static_cast<std::ptrdiff_t>(compound.namesMark);
    // With 15 earlier names the new one is still compared by a scan; with 16 the set takes over,
    // which keeps large compounds from costing time in the square of their entries.
    if (names_.end() - first < static_cast<std::ptrdiff_t>(kLinearDuplicateCheck)) {
        return std::find(first, names_.end(), name) != names_.end();
    }
    if (manyNames_.size() < depth_) manyNames_.resize(depth_);
    std::unordered_set<std::string_view>& many = manyNames_[depth_ - 1];
    // Empty means not built yet, or cleared by Fill or Open. Only this compound's names go in,
    // from its mark to the end.
    if (many.empty()) many.insert(first, names_.end());
    // The name enters the set here and names_ in NextEntry, so both stay in step.
    return !many.emplace(name).second;
}

void StreamReader::CountName(std::string_view name, size_t at) {
    // A name of 6 bytes counts as 70. NextEntry restores the earlier sum when the compound closes,
    // so only open compounds count.
    nameBytes_ += name.size() + kNameOverhead;
    if (nameBytes_ > options_.maxNameBytes)
        Fail("the open compounds' names take more than the " + ByteCount(options_.maxNameBytes) +
                 " this reader allows",
             at);
}

void StreamReader::EndDocument() {
    finished_ = true;
    if (options_.allowTrailingBytes) return;
    // An empty window does not prove that the source is at its end, so one more byte is asked for.
    // How many follow is unknown, so the message gives no number.
    if (source_ && pos_ == size_ && Fill(1))
        throw FormatError("NBT: unexpected bytes after the root tag at byte offset " +
                          std::to_string(Offset()));
    if (pos_ != size_) {
        throw FormatError("NBT: " + std::to_string(size_ - pos_) +
                          " unexpected bytes after the root tag at byte offset " + std::to_string(Offset()));
    }
}

// --- The walk ---

std::string_view StreamReader::EnterRoot() {
    if (started_) Misuse("EnterRoot was called twice");
    started_ = true;
    const size_t at = Offset();
    const TagType type = ReadTagType();
    if (type != TagType::Compound) Fail("the root tag is " + TypeName(type) + ", expected Compound", at);
    // The root's name belongs to no compound, so it enters neither the duplicate check nor the
    // name budget.
    const std::string_view name = ReadText(rootName_);
    CheckDepth(Offset());
    Open(FrameKind::Compound);
    return name;
}

std::optional<StreamReader::Entry> StreamReader::NextEntry() {
    // Has to come before the checks below, which look at frames_[depth_ - 1].
    if (depth_ == 0) Misuse(finished_ ? "NextEntry after the document ended" : "NextEntry before EnterRoot");
    if (pending_ != TagType::End) Misuse("NextEntry while a value is pending");
    if (arrayType_ != TagType::End) Misuse("NextEntry inside an array");
    if (frames_[depth_ - 1].kind != FrameKind::Compound) Misuse("NextEntry inside a list");
    const size_t at = Offset();
    const TagType type = ReadTagType();
    if (type == TagType::End) {
        const Frame& closed = frames_[depth_ - 1];
        names_.resize(closed.namesMark);
        nameBytes_ = closed.nameBytesMark;
        while (decodedNames_.size() > closed.decodedMark) decodedNames_.pop_back();
        --depth_;
        if (depth_ == 0) {
            EndDocument();
        } else {
            // The closed compound was itself a value. If a list holds it, the list's next item may
            // now be pending, although this call returns nothing.
            ValueDone();
        }
        return std::nullopt;
    }
    const Frame& compound = frames_[depth_ - 1];
    std::string_view name = ReadText(decodedText_);
    // A converted name views the scratch string, which the next one overwrites: keep a copy for the check.
    if (name.data() == decodedText_.data()) name = decodedNames_.emplace_back(name);
    // Checked before the name is pushed, or it would be found as its own duplicate.
    if (IsDuplicate(compound, name)) Fail("duplicate tag \"" + std::string(name) + "\" in a compound", at);
    CountName(name, at);
    names_.push_back(name);
    pending_ = type;
    return Entry{type, name};
}

Float StreamReader::ReadFloat() {
    // Read as an integer, so that any byte swap works on the raw bits before they are taken as a
    // number.
    return std::bit_cast<Float>(ReadScalar<uint32_t>(TagType::Float, "a Float"));
}

Double StreamReader::ReadDouble() {
    return std::bit_cast<Double>(ReadScalar<uint64_t>(TagType::Double, "a Double"));
}

std::string_view StreamReader::ReadString() {
    Take(TagType::String);
    const std::string_view text = ReadText(decodedText_);
    // Reads no bytes, so the view in `text` survives it.
    ValueDone();
    return text;
}

template <class Element>
std::vector<Element> StreamReader::ReadArray(TagType type) {
    const size_t count = EnterArray(type);
    // Grown as the bytes arrive: a streamed document's count is checked only against what may still come.
    std::vector<Element> items;
    // Reserves at most 1 MiB at first, that is 131072 elements of a LongArray, however long the
    // array claims to be.
    items.reserve(std::min(count, kWindowSize / sizeof(Element)));
    while (items.size() < count) {
        const size_t at = items.size(), step = std::min(count - at, kWindowSize / sizeof(Element));
        items.resize(at + step);
        // The last run closes the array. A count of 0 never gets here, as EnterArray has closed it
        // already.
        ReadNumbers(std::span<Element>(items.data() + at, step));
    }
    return items;
}

ByteArray StreamReader::ReadByteArray() {
    return ReadArray<int8_t>(TagType::ByteArray);
}

IntArray StreamReader::ReadIntArray() {
    return ReadArray<int32_t>(TagType::IntArray);
}

LongArray StreamReader::ReadLongArray() {
    return ReadArray<int64_t>(TagType::LongArray);
}

size_t StreamReader::EnterArray(TagType type) {
    if (type != TagType::ByteArray && type != TagType::IntArray && type != TagType::LongArray)
        Misuse("EnterArray of a type that is not an array");
    Take(type);
    const size_t elementSize = type == TagType::ByteArray ? 1 : type == TagType::IntArray ? 4 : 8;
    const size_t count = ReadCount(ArrayName(type), elementSize);
    if (count == 0) {
        // With no element to read, ReadNumbers would never close an empty array, so it is finished
        // here.
        ValueDone();
    } else {
        // While the array is open pending_ stays End, so other reads are refused; ValueDone waits
        // until ReadNumbers takes the last element.
        arrayType_ = type;
        arrayLeft_ = count;
    }
    return count;
}

template <class T>
void StreamReader::CopyNumbers(T* out, size_t count, const char* what) {
    while (count > 0) {
        // Asks for one whole number only. With 10 bytes left and four-byte numbers, two are
        // copied, and Fill then moves the odd 2 bytes to the front and completes the third.
        if (size_ - pos_ < sizeof(T) && !Fill(sizeof(T))) FailTruncated(count * sizeof(T), what);
        const size_t step = std::min(count, (size_ - pos_) / sizeof(T));
        std::memcpy(out, data_ + pos_, step * sizeof(T));
        if (swap_) {
            for (size_t i = 0; i < step; ++i) out[i] = detail::ByteSwap(out[i]);
        }
        pos_ += step * sizeof(T);
        out += step;
        count -= step;
    }
}

void StreamReader::TakeListItems(size_t count) {
    // Leaves the last item to ValueDone. Taking 4 of 10 gives 7 here and 6 there. The count must
    // be from 1 to `remaining`, which ReadNumbers makes sure of.
    frames_[depth_ - 1].remaining -= count - 1;
    // Needed when the list closes into a compound: nothing else would clear pending_, and
    // NextEntry would refuse to go on.
    pending_ = TagType::End;
    ValueDone();
}

template <class T>
void StreamReader::ReadNumbers(std::span<T> out) {
    // Also keeps a count of 0 from TakeListItems, where count - 1 would wrap around.
    if (out.empty()) return;
    if (arrayType_ != TagType::End) {
        if (arrayType_ != ArrayOf<T>()) Misuse("ReadNumbers of another type than the open array's");
        if (out.size() > arrayLeft_) Misuse("ReadNumbers past the end of the open array");
        CopyNumbers(out.data(), out.size(), ArrayName(arrayType_));
        arrayLeft_ -= out.size();
        if (arrayLeft_ == 0) {
            arrayType_ = TagType::End;
            ValueDone();
        }
        return;
    }
    if (pending_ == TagType::End || frames_[depth_ - 1].kind != FrameKind::List)
        Misuse("ReadNumbers outside an open array or list");
    // The data having another type is a FormatError, while asking for more than is left is the
    // caller's mistake.
    if (pending_ != ItemOf<T>()) FailPendingType(ItemOf<T>());
    if (out.size() > frames_[depth_ - 1].remaining) Misuse("ReadNumbers past the end of the open list");
    CopyNumbers(out.data(), out.size(), "a list");
    TakeListItems(out.size());
}

// The template's body is in this file, so other files can use only the element types instantiated
// here.
template void StreamReader::ReadNumbers(std::span<int8_t>);
template void StreamReader::ReadNumbers(std::span<int16_t>);
template void StreamReader::ReadNumbers(std::span<int32_t>);
template void StreamReader::ReadNumbers(std::span<int64_t>);

void StreamReader::EnterCompound() {
    Take(TagType::Compound);
    // The new compound would be level depth_ + 1: with a limit of 2 it may open inside the root,
    // but not one level further in.
    CheckDepth(Offset());
    Open(FrameKind::Compound);
}

StreamReader::ListHeader StreamReader::EnterList() {
    Take(TagType::List);
    const size_t at = Offset();
    CheckDepth(at);
    const TagType elementType = ReadTagType();
    const size_t count = ReadCount("a list", MinPayloadSize(elementType));
    // Items of type End take no bytes, so ReadCount had nothing to hold the count against.
    if (elementType == TagType::End && count > 0) {
        Fail("a list of End cannot hold " + std::to_string(count) + " items", at);
    }
    Frame& list = Open(FrameKind::List);
    list.elementType = elementType;
    list.count = count;
    list.remaining = count;
    if (count > 0) {
        pending_ = elementType;
    } else {
        // An empty list closes at once, perhaps along with the lists around it, so the caller must
        // not expect an item.
        CloseFinishedLists();
    }
    return {elementType, count};
}

size_t StreamReader::EnterList(TagType elementType) {
    // Kept as an index because EnterList may grow frames_ and, for an empty list, may already have
    // closed the holder. Its frame can still be read then, since frames_ keeps closed frames.
    const size_t owner = depth_ - 1;  // the compound or list that holds the pending list
    const size_t at = Offset();
    const ListHeader header = EnterList();
    const bool emptyOfEnd = header.count == 0 && header.elementType == TagType::End;
    // Only End is forgiven: an empty list of Byte is still refused where Int is expected.
    if (header.elementType == elementType || emptyOfEnd) return header.count;
    const Frame& holder = frames_[owner];
    const std::string what =
        holder.kind == FrameKind::Compound ? TagNamed(names_.back()) : std::string("a list item");
    Fail(what + " is a list of " + TypeName(header.elementType) + ", expected a list of " +
             TypeName(elementType),
         at);
}

void StreamReader::SkipArray(TagType type, const char* what, size_t elementSize) {
    Take(type);
    // ReadCount has checked the length against the bytes remaining, so the product cannot
    // overflow.
    Discard(ReadCount(what, elementSize) * elementSize, what);
    ValueDone();
}

// Goes through the ordinary reads where a value has something to check, so text, names, duplicates
// and depth are tested as in a full read. It calls itself for nested values, and CheckDepth bounds
// how deep that goes.
void StreamReader::Skip() {
    switch (pending_) {
        case TagType::End:
            Misuse("Skip while no value is pending");
        case TagType::Byte:
            ReadByte();
            return;
        case TagType::Short:
            ReadShort();
            return;
        case TagType::Int:
            ReadInt();
            return;
        case TagType::Long:
            ReadLong();
            return;
        case TagType::Float:
            ReadFloat();
            return;
        case TagType::Double:
            ReadDouble();
            return;
        case TagType::String:
            ReadString();
            return;
        case TagType::ByteArray:
            return SkipArray(TagType::ByteArray, "a ByteArray", 1);
        case TagType::IntArray:
            return SkipArray(TagType::IntArray, "an IntArray", 4);
        case TagType::LongArray:
            return SkipArray(TagType::LongArray, "a LongArray", 8);
        case TagType::Compound:
            EnterCompound();
            while (NextEntry()) Skip();
            return;
        case TagType::List: {
            const ListHeader list = EnterList();
            // EnterList has closed it already, and what is pending now, if anything, belongs to an
            // outer list.
            if (list.count == 0) return;
            if (IsFixedSizeNumber(list.elementType)) {
                // The count was checked against the bytes that remain: they hold every item.
                Discard(list.count * MinPayloadSize(list.elementType), "a list");
                // EnterList made the first item pending. All items are passed at once, so the list
                // is closed without counting them down.
                pending_ = TagType::End;
                CloseFinishedLists();
                return;
            }
            // Empty compounds (a lone End) cost a byte each: taken without opening them.
            const bool compounds = list.elementType == TagType::Compound;
            // Each turn takes one item and makes the next pending, and the last one closes the
            // list. `list` is a copy, so its count holds throughout.
            for (size_t i = 0; i < list.count; ++i)
                if (!compounds || !SkipEmptyCompound()) Skip();
            return;
        }
    }
}

bool StreamReader::SkipEmptyCompound() {
    if (size_ == pos_ && !Fill(1)) return false;  // the usual way reports what is missing
    // A compound whose first byte is 0, the End type, has no entries. Any other byte is left for
    // Skip to read.
    if (data_[pos_] != 0) return false;
    // The compound is not opened, but it still counts as a level, so that this path refuses the
    // same documents as EnterCompound.
    CheckDepth(Offset());
    pending_ = TagType::End;
    ++pos_;
    ValueDone();
    return true;
}

std::span<const uint8_t> UndoCompression(std::span<const uint8_t> bytes, std::vector<uint8_t>& inflated,
                                         size_t maxSize) {
    // Plain data within the limit is returned as it is, without a copy and with `inflated`
    // untouched. Plain data over the limit goes on to Decompress with the same maxSize.
    if (DetectCompression(bytes) == Compression::None && bytes.size() <= maxSize) return bytes;
    inflated = Decompress(bytes, maxSize);
    return inflated;
}

}  // namespace formats::nbt
