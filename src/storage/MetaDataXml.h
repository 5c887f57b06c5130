#pragma once
// The metadata file "MetaData.xml", byte for byte as the platform's XML object serializer writes it:
// a UTF-8 byte-order mark, the declaration <?xml version="1.0" encoding="utf-8"?>, the root "MetaData"
// with the xsi and xsd namespace declarations, then one element per present field ("name", then
// "description"), indented by two spaces.
#include <cstdint>
#include <span>
#include <string>

#include "storage/Database.h"

namespace storage {

// Throws formats::FormatError when a field is not valid UTF-8 or holds a character XML 1.0 cannot carry
// (most control characters), since such a file could not be read back.
std::string EncodeMetaDataXml(const Database::MetaData& metaData);

// Any document of that shape: the root must be "MetaData"; "name" and "description" are optional (an
// element with xsi:nil="true" counts as absent), other elements are ignored. Throws formats::FormatError
// for malformed XML or another root. What the writer would refuse is repaired: bytes that are no UTF-8
// and characters XML cannot carry (even as references, like "&#0;") read as U+FFFD, so every field read
// can be written again.
Database::MetaData DecodeMetaDataXml(std::span<const uint8_t> bytes);

}  // namespace storage
