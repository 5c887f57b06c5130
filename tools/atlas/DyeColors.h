#pragma once
// The families' colours of model/DyeColors.h as the atlas paints with them: concrete is saturated,
// terracotta muted and earthy, glass takes the pure dye.
#include "atlas/Color.h"
#include "model/DyeColors.h"

namespace atlas {

using ::kDyeCount;

Rgba DyeColor(int dye);
Rgba ConcreteColor(int dye);
Rgba TerracottaColor(int dye);
Rgba PlainTerracottaColor();

}  // namespace atlas
