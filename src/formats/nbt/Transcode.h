#pragma once
// A document copied value by value from a stream reader into an encoder without building a tree: to
// change its byte order, or to leave some entries out.
#include <functional>
#include <string_view>

#include "formats/nbt/Encoder.h"
#include "formats/nbt/StreamReader.h"

namespace formats::nbt {

// Names of compound entries to leave out (at any depth); an empty function keeps every entry.
using EntryFilter = std::function<bool(std::string_view name)>;

// Reads the whole document from `in` (which must not have entered the root yet) and writes it to `out`.
// Throws what the reader throws for a malformed document; `out` then holds a partial copy.
void Transcode(StreamReader& in, Encoder& out, const EntryFilter& skipEntry = {});

}  // namespace formats::nbt
