#pragma once
// The art of one block kind: what its top, its four sides and its bottom look like. Where a kind's
// faces go in the atlas row is the map style's business, not the painter's.
#include "atlas/Tile.h"

namespace atlas {

struct BlockFaces {
    Tile top;
    Tile sides;
    Tile bottom;

    static BlockFaces Same(const Tile& tile) { return {tile, tile, tile}; }
    // Logs: rings on both ends, bark around.
    static BlockFaces Ends(const Tile& ends, const Tile& sides) { return {ends, sides, ends}; }
};

}  // namespace atlas
