#pragma once
// LevelDB's log format, in which a database keeps its recent writes (the ".log" file) and its table list
// (the MANIFEST): 32 KiB blocks of records, each with a checksum, a length and a type that says whether it
// holds a whole entry or the first, a middle or the last piece of one.
//
// A record cut short at the very end of the file is a write the database never finished and is dropped,
// as LevelDB drops it; a checksum that does not match, a piece out of order or a length past its block is
// damage and a FormatError naming the file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "formats/RandomAccess.h"

namespace formats::worlddb {

// Entries larger than this are refused rather than gathered.
inline constexpr size_t kMaxLogEntrySize = size_t{64} << 20;

// Calls `entry` with each whole entry of the file, in order.
void ReadLogEntries(const RandomAccess& file, const std::function<void(std::span<const uint8_t>)>& entry);

}  // namespace formats::worlddb
