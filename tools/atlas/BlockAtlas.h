#pragma once
// The block atlas: 8 columns by 128 rows of 16-pixel tiles. Row r (from the top) holds kind r, each
// face in the column the palette maps that face to; rows past the last kind stay transparent.
#include "engine/Image.h"

namespace atlas {

constexpr int kAtlasColumns = 8;
constexpr int kAtlasRows = 128;

engine::Image BuildBlockAtlas();

}  // namespace atlas
