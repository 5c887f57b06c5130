#pragma once
// The dyed families: concrete, terracotta (plain and dyed) and glazed terracotta. `dye` is the
// colour index 0..15 in family order.
#include "atlas/BlockFaces.h"

namespace atlas {

BlockFaces ConcreteArt(int dye);
BlockFaces PlainTerracottaArt();
BlockFaces TerracottaArt(int dye);
BlockFaces GlazedTerracottaArt(int dye);

}  // namespace atlas
