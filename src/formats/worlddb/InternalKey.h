#pragma once
// LevelDB's internal keys: the user's key followed by eight bytes (little-endian) holding the sequence
// number of the write (times 256) and what it was (a value or a deletion). Tables and the log are sorted by
// user key, and for one user key newest write first.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace formats::worlddb {

enum class EntryKind : uint8_t { Deletion = 0, Value = 1 };

inline constexpr uint64_t kMaxSequence = (uint64_t{1} << 56) - 1;

struct ParsedKey {
    std::string_view user;
    uint64_t sequence = 0;
    EntryKind kind = EntryKind::Value;
};

// Throws FormatError for a key shorter than its eight bytes or of an unknown kind.
ParsedKey ParseInternalKey(std::string_view internal);

// Negative, zero or positive as a sorts before, with or after b.
int CompareInternalKeys(std::string_view a, std::string_view b);

// The key that sorts before every write of `user`: where a search for its newest write starts.
std::string SeekKey(std::string_view user);

}  // namespace formats::worlddb
