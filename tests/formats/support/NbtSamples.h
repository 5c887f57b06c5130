#pragma once
// Sample trees for the NBT tests, and the line-per-tag text form that tests/judges/nbt-canonical.mjs also
// prints, so that our trees and prismarine-nbt's can be compared as plain strings.
#include <string>

#include "formats/nbt/Tag.h"

namespace formats::test {

// A document holding every tag type: extremes, non-ASCII text, nested and empty lists, a list of End, a
// list of block compounds shaped like a creation file.
nbt::Document EveryTypeDocument();

std::string CanonicalText(const nbt::Document& document);

}  // namespace formats::test
