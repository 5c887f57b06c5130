/*
 * Maps a dye index to the base colour that the block painters start from. The three dyed families
 * differ only in their table and share one lookup; plain terracotta has a single fixed colour and
 * takes no index.
 */
#include "atlas/DyeColors.h"

#include <algorithm>

namespace atlas {

namespace {

// Clamps instead of failing: -1 reads entry 0 (white) and 16 reads entry 15 (black). Taking the
// array by reference makes a table of another length a compile error.
Rgba Lookup(const uint32_t (&table)[kDyeCount], int dye) {
    return Hex(table[std::clamp(dye, 0, kDyeCount - 1)]);
}

}  // namespace

Rgba DyeColor(int dye) {
    static constexpr uint32_t kColors[kDyeCount] = {
        0xf9fffe, 0xf9801d, 0xc74ebd, 0x3ab3da, 0xfed83d, 0x80c71f, 0xf38baa, 0x474f52,
        0x9d9d97, 0x169c9c, 0x8932b8, 0x3c44aa, 0x835432, 0x5e7c16, 0xb02e26, 0x1d1d21};
    return Lookup(kColors, dye);
}

Rgba ConcreteColor(int dye) {
    static constexpr uint32_t kColors[kDyeCount] = {
        0xcfd5d6, 0xe06101, 0xa9309f, 0x2489c7, 0xf1af15, 0x5ea918, 0xd5658f, 0x373a3e,
        0x7d7d73, 0x157788, 0x64209c, 0x2d2f8f, 0x603c20, 0x495b24, 0x8e2121, 0x080a0f};
    return Lookup(kColors, dye);
}

Rgba TerracottaColor(int dye) {
    static constexpr uint32_t kColors[kDyeCount] = {
        0xd1b2a1, 0xa15325, 0x95586c, 0x716c89, 0xba8523, 0x677534, 0xa14e4e, 0x392a23,
        0x876a61, 0x575b5b, 0x764656, 0x4a3b5b, 0x4d3323, 0x4c532a, 0x8f3d2e, 0x251610};
    return Lookup(kColors, dye);
}

Rgba PlainTerracottaColor() {
    return Hex(0x985e44);
}

}  // namespace atlas
