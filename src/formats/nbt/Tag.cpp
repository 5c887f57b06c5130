/*
 * Builds, searches and compares the lists and compounds of an NBT tree, and words the errors
 * raised when a tag is missing or of the wrong type. A list checks item types as they come in, so
 * they can differ later only through a mutable reference. Name lookups in a compound all end in
 * the const Find, a scan that stops at the first match.
 */
#include "formats/nbt/Tag.h"

#include <string>

#include "formats/Errors.h"

namespace formats::nbt {

std::string_view TagTypeName(TagType type) {
    switch (type) {
        case TagType::End:
            return "End";
        case TagType::Byte:
            return "Byte";
        case TagType::Short:
            return "Short";
        case TagType::Int:
            return "Int";
        case TagType::Long:
            return "Long";
        case TagType::Float:
            return "Float";
        case TagType::Double:
            return "Double";
        case TagType::ByteArray:
            return "ByteArray";
        case TagType::String:
            return "String";
        case TagType::List:
            return "List";
        case TagType::Compound:
            return "Compound";
        case TagType::IntArray:
            return "IntArray";
        case TagType::LongArray:
            return "LongArray";
    }
    return "unknown";
}

namespace detail {

// The template in the header that calls this has no return after the call, so it has to throw on
// every path.
void ThrowWrongType(TagType expected, TagType found) {
    throw FormatError("NBT: expected " + std::string(TagTypeName(expected)) + ", found " +
                      std::string(TagTypeName(found)));
}

void ThrowWrongTagType(std::string_view name, TagType expected, TagType found) {
    throw FormatError("NBT: tag \"" + std::string(name) + "\" is " + std::string(TagTypeName(found)) +
                      ", expected " + std::string(TagTypeName(expected)));
}

void ThrowWrongItemType(size_t index, TagType expected, TagType found) {
    throw FormatError("NBT: list item " + std::to_string(index) + " is " + std::string(TagTypeName(found)) +
                      ", expected " + std::string(TagTypeName(expected)));
}

void ThrowIndexOutOfRange(size_t index, size_t size) {
    throw FormatError("NBT: list item " + std::to_string(index) + " is missing (the list has " +
                      std::to_string(size) + " items)");
}

}  // namespace detail

namespace {

std::string ListTypeText(TagType elementType) {
    return "list of " + std::string(TagTypeName(elementType));
}

}  // namespace

List::List(TagType elementType, std::vector<Tag> items) : elementType_(elementType) {
    // The loop below would let End items through, since their type equals the element type, so
    // they are refused here.
    if (elementType == TagType::End && !items.empty()) {
        throw FormatError("NBT: a list of End cannot hold items");
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Type() != elementType) detail::ThrowWrongItemType(i, elementType, items[i].Type());
    }
    items_ = std::move(items);
}

Tag& List::Add(Tag item) {
    // An empty list of End takes the type of its first item: after an Int, adding a String throws.
    // An End item leaves the type at End and is caught by the second half of the next test.
    if (items_.empty() && elementType_ == TagType::End) elementType_ = item.Type();
    if (item.Type() != elementType_ || item.Type() == TagType::End) {
        throw FormatError("NBT: a " + ListTypeText(elementType_) + " cannot hold " +
                          std::string(TagTypeName(item.Type())));
    }
    return items_.emplace_back(std::move(item));
}

bool List::operator==(const List& other) const {
    // The element type counts even without items: an empty list of Int differs from an empty list
    // of End.
    return elementType_ == other.elementType_ && items_ == other.items_;
}

Tag& Compound::Set(std::string name, Tag value) {
    // The lookup has to come before name is moved from. A replaced tag keeps its position, though
    // its type may change.
    if (Tag* existing = Find(name)) {
        *existing = std::move(value);
        return *existing;
    }
    return entries_.emplace_back(CompoundEntry{std::move(name), std::move(value)}).value;
}

bool Compound::Remove(std::string_view name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->name == name) {
            // Later entries move down one place and keep their order. Returning at once matters,
            // because erase invalidates the iterator.
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

const Tag* Compound::Find(std::string_view name) const {
    for (const CompoundEntry& entry : entries_) {
        if (entry.name == name) return &entry.value;
    }
    return nullptr;
}

Tag* Compound::Find(std::string_view name) {
    // Casting const away is sound because this overload runs only on a non-const Compound, which
    // owns its entries.
    return const_cast<Tag*>(static_cast<const Compound*>(this)->Find(name));
}

const Tag& Compound::At(std::string_view name) const {
    if (const Tag* tag = Find(name)) return *tag;
    throw FormatError("NBT: missing tag \"" + std::string(name) + "\"");
}

Tag& Compound::At(std::string_view name) {
    return const_cast<Tag&>(static_cast<const Compound*>(this)->At(name));
}

const List* Compound::GetOptionalList(std::string_view name, TagType elementType) const {
    const List* list = GetOptional<List>(name);
    if (!list) return nullptr;
    // With Compound expected, an empty list of End passes, but an empty list of Int throws
    // although it has no items either.
    bool emptyOfEnd = list->Empty() && list->ElementType() == TagType::End;
    if (list->ElementType() != elementType && !emptyOfEnd) {
        throw FormatError("NBT: tag \"" + std::string(name) + "\" is a " + ListTypeText(list->ElementType()) +
                          ", expected a " + ListTypeText(elementType));
    }
    return list;
}

const List& Compound::GetList(std::string_view name, TagType elementType) const {
    if (const List* list = GetOptionalList(name, elementType)) return *list;
    throw FormatError("NBT: missing tag \"" + std::string(name) + "\"");
}

bool Compound::operator==(const Compound& other) const {
    // Order counts: entries a, b and entries b, a are unequal even when their values match.
    return entries_ == other.entries_;
}

}  // namespace formats::nbt
