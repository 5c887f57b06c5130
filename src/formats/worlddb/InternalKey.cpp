/*
 * Splits, orders and builds keys that end in an eight-byte tag of sequence and kind. Comparing
 * puts higher tags first, and SeekKey relies on that to land ahead of a user key's stored entries.
 */
#include "formats/worlddb/InternalKey.h"

#include <cstring>

#include "formats/Errors.h"

namespace formats::worlddb {

namespace {

// The caller must have checked for at least eight bytes; with fewer, the index would wrap.
uint64_t Tag(std::string_view internal) {
    uint64_t tag = 0;
    for (size_t i = 0; i < 8; ++i)
        tag |= uint64_t{static_cast<uint8_t>(internal[internal.size() - 8 + i])} << (8 * i);
    return tag;
}

}  // namespace

ParsedKey ParseInternalKey(std::string_view internal) {
    if (internal.size() < 8)
        throw FormatError("a key of " + std::to_string(internal.size()) +
                          " bytes, too short for its sequence");
    const uint64_t tag = Tag(internal);
    const uint8_t kind = static_cast<uint8_t>(tag & 0xFF);
    if (kind > 1) throw FormatError("a key of unknown kind " + std::to_string(kind));
    return {internal.substr(0, internal.size() - 8), tag >> 8, static_cast<EntryKind>(kind)};
}

int CompareInternalKeys(std::string_view a, std::string_view b) {
    const std::string_view userA = a.substr(0, a.size() < 8 ? a.size() : a.size() - 8);
    const std::string_view userB = b.substr(0, b.size() < 8 ? b.size() : b.size() - 8);
    if (const int byUser = userA.compare(userB); byUser != 0) return byUser;
    // Reached when the user parts are equal and a key is too short for a tag; the shorter one
    // sorts first.
    if (a.size() < 8 || b.size() < 8) return static_cast<int>(a.size()) - static_cast<int>(b.size());
    const uint64_t tagA = Tag(a), tagB = Tag(b);
    return tagA > tagB ? -1 : tagA < tagB ? 1 : 0;  // newer first
}

std::string SeekKey(std::string_view user) {
    std::string key(user);
    // The highest sequence with the higher kind is the largest tag ParseInternalKey accepts, so it
    // sorts before any other.
    const uint64_t tag = kMaxSequence << 8 | static_cast<uint8_t>(EntryKind::Value);
    for (size_t i = 0; i < 8; ++i) key.push_back(static_cast<char>((tag >> (8 * i)) & 0xFF));
    return key;
}

}  // namespace formats::worlddb
