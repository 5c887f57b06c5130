/*
 * Turns dye indices into opaque colours from the shared tables.
 */
#include "atlas/DyeColors.h"

#include <algorithm>

namespace atlas {

namespace {

Rgba Lookup(const uint32_t (&table)[kDyeCount], int dye) {
    // Out-of-range indices take the nearest end: -1 reads entry 0.
    return Hex(table[std::clamp(dye, 0, kDyeCount - 1)]);
}

}  // namespace

Rgba DyeColor(int dye) {
    return Lookup(kDyeRgb, dye);
}

Rgba ConcreteColor(int dye) {
    return Lookup(kConcreteRgb, dye);
}

Rgba TerracottaColor(int dye) {
    return Lookup(kTerracottaRgb, dye);
}

Rgba PlainTerracottaColor() {
    return Hex(kPlainTerracottaRgb);
}

}  // namespace atlas
