#pragma once
// The sixteen dye colours in family order (white, orange, magenta, light blue, yellow, lime, pink, gray,
// light gray, cyan, purple, blue, brown, green, red, black), as each family of blocks shows them:
// concrete is saturated, terracotta muted and earthy, glass takes the pure dye.
#include "atlas/Color.h"

namespace atlas {

constexpr int kDyeCount = 16;

Rgba DyeColor(int dye);
Rgba ConcreteColor(int dye);
Rgba TerracottaColor(int dye);
Rgba PlainTerracottaColor();

}  // namespace atlas
