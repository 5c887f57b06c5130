#pragma once
// Pixel art from a picture (PNG or JPEG): the picture scaled down to at most `size` blocks on its longer
// side (a smaller picture keeps its size: one block a pixel), each pixel the block kind of the nearest
// colour in OKLab among the kinds that show one colour from every side, transparent pixels (alpha below
// half) left empty. The picture stands upright as a wall one block deep in the middle of the build
// cube, facing the editor's camera as it starts (its top row up, its left edge to the left), or lies on
// the floor, its top row away from the camera. The build size is the picture's longer side.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/Block.h"

namespace importing {

inline constexpr int kDefaultPictureSize = 16;  // a new creation's build size
inline constexpr int kMaxPictureSize = 256;     // the largest

enum class PicturePlacement { Wall, Floor };

struct PictureOptions {
    int size = kDefaultPictureSize;
    PicturePlacement placement = PicturePlacement::Wall;
};

struct PictureBlocks {
    int width = 0, height = 0;  // in blocks, after scaling
    int buildSize = 0;
    std::vector<PositionBlock> blocks;  // x outermost, then y, then z
    // How many pixels each kind took, most first: "532 x pixels -> ConcreteWhite (nearest colour)".
    std::vector<std::string> lines;
};

// Throws formats::FormatError for a picture that does not decode or a size outside 1 to kMaxPictureSize.
PictureBlocks ReadPicture(std::span<const uint8_t> bytes, const PictureOptions& options);

}  // namespace importing
