#pragma once
// The NBT tag tree. Values live inline in a std::variant, so numbers and short names (small-string
// optimisation) cost no heap allocation of their own; each list and compound owns one vector. A creation
// file is a list of millions of tiny compounds, which is why this matters.
//
// Ownership: a Tag owns its whole subtree by value; copying a Tag copies the subtree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace formats::nbt {

// Wire ids of the tag types; the order is also the order of Tag::Value's alternatives.
enum class TagType : uint8_t {
    End = 0,
    Byte = 1,
    Short = 2,
    Int = 3,
    Long = 4,
    Float = 5,
    Double = 6,
    ByteArray = 7,
    String = 8,
    List = 9,
    Compound = 10,
    IntArray = 11,
    LongArray = 12,
};
inline constexpr uint8_t kLastTagType = 12;

// "Int", "Compound", ...: the names used in error messages.
std::string_view TagTypeName(TagType type);

struct End {
    bool operator==(const End&) const = default;
};
using Byte = int8_t;
using Short = int16_t;
using Int = int32_t;
using Long = int64_t;
using Float = float;
using Double = double;
using ByteArray = std::vector<int8_t>;
using String = std::string;  // UTF-8 in memory; converted at the wire
using IntArray = std::vector<int32_t>;
using LongArray = std::vector<int64_t>;

class Tag;
struct CompoundEntry;
namespace detail {
struct CompoundAccess;
}

// A list of tags that all have one element type. A default list has element type End and no elements; the
// first Add of such an empty list fixes the element type.
class List {
  public:
    List() = default;
    explicit List(TagType elementType);
    // Throws FormatError if an item is not of elementType.
    List(TagType elementType, std::vector<Tag> items);

    TagType ElementType() const { return elementType_; }
    size_t Size() const;
    bool Empty() const;
    void Reserve(size_t count);

    // Appends; throws FormatError when the tag's type differs from the element type.
    Tag& Add(Tag item);

    const Tag& operator[](size_t index) const;
    // Mutable access; the writer refuses a list whose items no longer match its element type.
    Tag& operator[](size_t index);
    // The item as T; throws FormatError naming the index when it is out of range or of another type.
    template <class T>
    const T& Get(size_t index) const;

    std::vector<Tag>::const_iterator begin() const;
    std::vector<Tag>::const_iterator end() const;
    const std::vector<Tag>& Items() const { return items_; }

    bool operator==(const List& other) const;

  private:
    TagType elementType_ = TagType::End;
    std::vector<Tag> items_;
};

// Named tags in insertion order (the order they are written in). Names are unique; lookup is a linear scan,
// which beats hashing for the handful of tags a compound usually holds.
class Compound {
  public:
    size_t Size() const;
    bool Empty() const;
    void Reserve(size_t count);

    // Replaces the tag of that name in place, or appends it. Returns the stored tag.
    Tag& Set(std::string name, Tag value);
    bool Remove(std::string_view name);

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const Tag* Find(std::string_view name) const;
    Tag* Find(std::string_view name);
    // Throws FormatError ("missing tag "size"") when absent.
    const Tag& At(std::string_view name) const;
    Tag& At(std::string_view name);

    // The tag's value as T. Throws FormatError naming the tag when it is missing or of another type.
    template <class T>
    const T& Get(std::string_view name) const;
    template <class T>
    T& Get(std::string_view name);
    // As Get, but nullptr when the tag is absent (a present tag of another type still throws).
    template <class T>
    const T* GetOptional(std::string_view name) const;

    // A list tag whose elements must be of elementType; an empty list of End counts as an empty list of any
    // type (writers commonly store empty lists that way). Throws FormatError naming the tag otherwise.
    const List& GetList(std::string_view name, TagType elementType) const;
    const List* GetOptionalList(std::string_view name, TagType elementType) const;

    std::vector<CompoundEntry>::const_iterator begin() const;
    std::vector<CompoundEntry>::const_iterator end() const;
    const std::vector<CompoundEntry>& Entries() const { return entries_; }

    bool operator==(const Compound& other) const;

  private:
    friend struct detail::CompoundAccess;  // the reader, which checks names for duplicates itself
    std::vector<CompoundEntry> entries_;
};

using TagValue = std::variant<End, Byte, Short, Int, Long, Float, Double, ByteArray, String, List, Compound,
                              IntArray, LongArray>;

namespace detail {
template <class T, size_t I = 0>
constexpr size_t AlternativeIndex() {
    if constexpr (I == std::variant_size_v<TagValue>) {
        return I;
    } else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, TagValue>>) {
        return I;
    } else {
        return AlternativeIndex<T, I + 1>();
    }
}
}  // namespace detail

// True for the C++ types that a Tag can hold (Int, String, List, ...).
template <class T>
concept TagValueType = detail::AlternativeIndex<T>()
< std::variant_size_v<TagValue>;

// The TagType of the C++ type T.
template <TagValueType T>
inline constexpr TagType kTagTypeOf = static_cast<TagType>(detail::AlternativeIndex<T>());

class Tag {
  public:
    using Value = TagValue;

    Tag() = default;
    // From any value type; a literal such as 5 becomes an Int, 5.0 a Double, "text" a String. Other
    // integer types do not convert, so the width on the wire is always chosen on purpose.
    template <class T>
    requires TagValueType<std::remove_cvref_t<T>> Tag(T&& value) : value_(std::forward<T>(value)) {}
    Tag(const char* text);
    Tag(std::string_view text);

    TagType Type() const { return static_cast<TagType>(value_.index()); }

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    template <class T>
    const T* If() const {
        return std::get_if<T>(&value_);
    }
    template <class T>
    T* If() {
        return std::get_if<T>(&value_);
    }
    // The value as T; throws FormatError ("expected Int, found String") otherwise.
    template <class T>
    const T& As() const;
    template <class T>
    T& As() {
        return const_cast<T&>(static_cast<const Tag*>(this)->As<T>());
    }

    const Value& GetValue() const { return value_; }
    Value& GetValue() { return value_; }

    bool operator==(const Tag& other) const = default;

  private:
    Value value_;
};

struct CompoundEntry {
    std::string name;
    Tag value;
    bool operator==(const CompoundEntry& other) const = default;
};

// The root of a document: a compound with a name (usually empty).
struct Document {
    std::string rootName;
    Compound root;
    bool operator==(const Document& other) const = default;
};

// Small members, defined here where Tag and CompoundEntry are complete (all compilers need them to be).
inline List::List(TagType elementType) : elementType_(elementType) {}
inline size_t List::Size() const {
    return items_.size();
}
inline bool List::Empty() const {
    return items_.empty();
}
inline void List::Reserve(size_t count) {
    items_.reserve(count);
}
inline const Tag& List::operator[](size_t index) const {
    return items_[index];
}
inline Tag& List::operator[](size_t index) {
    return items_[index];
}
inline std::vector<Tag>::const_iterator List::begin() const {
    return items_.begin();
}
inline std::vector<Tag>::const_iterator List::end() const {
    return items_.end();
}

inline Tag::Tag(const char* text) : value_(String(text)) {}
inline Tag::Tag(std::string_view text) : value_(String(text)) {}

inline size_t Compound::Size() const {
    return entries_.size();
}
inline bool Compound::Empty() const {
    return entries_.empty();
}
inline void Compound::Reserve(size_t count) {
    entries_.reserve(count);
}
inline std::vector<CompoundEntry>::const_iterator Compound::begin() const {
    return entries_.begin();
}
inline std::vector<CompoundEntry>::const_iterator Compound::end() const {
    return entries_.end();
}

namespace detail {
[[noreturn]] void ThrowWrongType(TagType expected, TagType found);
[[noreturn]] void ThrowWrongTagType(std::string_view name, TagType expected, TagType found);
[[noreturn]] void ThrowWrongItemType(size_t index, TagType expected, TagType found);
[[noreturn]] void ThrowIndexOutOfRange(size_t index, size_t size);
}  // namespace detail

template <class T>
const T& Tag::As() const {
    if (const T* value = If<T>()) return *value;
    detail::ThrowWrongType(kTagTypeOf<T>, Type());
}

template <class T>
const T& List::Get(size_t index) const {
    if (index >= items_.size()) detail::ThrowIndexOutOfRange(index, items_.size());
    if (const T* value = items_[index].If<T>()) return *value;
    detail::ThrowWrongItemType(index, kTagTypeOf<T>, items_[index].Type());
}

template <class T>
const T& Compound::Get(std::string_view name) const {
    const Tag& tag = At(name);
    if (const T* value = tag.If<T>()) return *value;
    detail::ThrowWrongTagType(name, kTagTypeOf<T>, tag.Type());
}

template <class T>
T& Compound::Get(std::string_view name) {
    return const_cast<T&>(static_cast<const Compound*>(this)->Get<T>(name));
}

template <class T>
const T* Compound::GetOptional(std::string_view name) const {
    const Tag* tag = Find(name);
    if (!tag) return nullptr;
    if (const T* value = tag->If<T>()) return value;
    detail::ThrowWrongTagType(name, kTagTypeOf<T>, tag->Type());
}

// Tags of the number types a literal would not pick by itself (5 is an Int, 5.0 a Double), for documents
// built by hand: ByteTag(1), LongTag(0).
inline Tag ByteTag(Byte value) {
    return Tag(value);
}
inline Tag IntTag(Int value) {
    return Tag(value);
}
inline Tag LongTag(Long value) {
    return Tag(value);
}
inline Tag FloatTag(Float value) {
    return Tag(value);
}

}  // namespace formats::nbt
