#pragma once
// Small NBT pieces the Minecraft writers share.
#include <cstdint>
#include <string_view>

#include "formats/nbt/Encoder.h"

namespace ExporterImporter {

// A named List of three Ints: positions and sizes.
inline void PutIntList(formats::nbt::Encoder& e, std::string_view name, int32_t a, int32_t b, int32_t c) {
    e.BeginNamed(formats::nbt::TagType::List, name);
    e.BeginList(formats::nbt::TagType::Int, 3);
    e.PutInt(a);
    e.PutInt(b);
    e.PutInt(c);
}

}  // namespace ExporterImporter
