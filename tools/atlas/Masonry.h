#pragma once
// Running-bond layout shared by everything laid in courses (bricks, stone bricks, planks): which brick
// a pixel belongs to, where inside it, and whether it is the joint.
#include "atlas/Tile.h"

namespace atlas {

struct BrickCell {
    bool joint = false;  // the last row and column of each brick are the mortar or seam
    int id = 0;          // distinct per brick in the tile
    int localX = 0;
    int localY = 0;
};

// Courses `courseHeight` tall, bricks `brickWidth` wide, each course shifted `shift` further right.
// Both sizes must divide the tile size so that the pattern wraps.
inline BrickCell RunningBond(int x, int y, int courseHeight, int brickWidth, int shift) {
    int course = y / courseHeight;
    int shifted = (x + course * shift) % kTileSize;
    BrickCell cell;
    cell.localX = shifted % brickWidth;
    cell.localY = y % courseHeight;
    cell.id = course * kTileSize + shifted / brickWidth;
    cell.joint = cell.localY == courseHeight - 1 || cell.localX == brickWidth - 1;
    return cell;
}

}  // namespace atlas
