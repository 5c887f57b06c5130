#pragma once
// The NBT tree writer. It refuses, with a FormatError, a tree that no reader could take back: a list whose
// items differ from its element type, a string over 65535 bytes on the wire, text that is not UTF-8,
// more than 2^31 - 1 items, or nesting deeper than the readers' limit.
#include <cstdint>
#include <vector>

#include "formats/Compression.h"
#include "formats/nbt/Format.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Tag.h"

namespace formats::nbt {

std::vector<uint8_t> Write(const Document& document, const Format& format = kJavaEdition);
// Appends to `out`; for records that put NBT after other bytes, or several documents in a row.
void WriteTo(std::vector<uint8_t>& out, const Document& document, const Format& format = kJavaEdition);
// The whole document gzip-compressed, as Java Edition files are stored.
std::vector<uint8_t> WriteGzip(const Document& document, const Format& format = kJavaEdition,
                               int level = kDefaultCompressionLevel);

}  // namespace formats::nbt
