#pragma once
// The atlas as the game reads it: generated once, encoded to PNG and decoded again with stb_image.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Image.h"
#include "model/Axis.h"
#include "model/ColorCode.h"

namespace tools_test {

struct Texel {
    uint8_t r, g, b, a;
    bool operator==(const Texel&) const = default;
};

using TilePixels = std::array<Texel, 16 * 16>;

const engine::Image& DecodedAtlas();
TilePixels TileAt(const engine::Image& atlas, int row, int column);
// The atlas column the palette maps that face of the kind to.
int FaceColumn(ColorCode code, SignedAxis axis);
// The columns any face of the kind uses, ascending.
std::vector<int> UsedColumns(ColorCode code);

int CountIf(const TilePixels& tile, bool (*predicate)(const Texel&));

}  // namespace tools_test
