/*
 * Gives the atlas tests a decoded atlas, its tiles and the palette's column choices. The image has
 * been through the PNG encoder and decoder, so encoding errors show up too.
 */
#include "AtlasFixture.h"

#include <algorithm>
#include <cmath>

#include "PngDecoding.h"
#include "atlas/BlockAtlas.h"
#include "atlas/PngEncoding.h"
#include "model/Palette.h"

namespace tools_test {

const engine::Image& DecodedAtlas() {
    // Built on the first call and shared by later ones, so callers get a reference that stays
    // valid.
    static const engine::Image atlas = DecodePng(atlas::EncodePng(atlas::BuildBlockAtlas()));
    return atlas;
}

TilePixels TileAt(const engine::Image& atlas, int row, int column) {
    TilePixels tile{};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint8_t* p = atlas.Pixel(column * 16 + x, row * 16 + y);
            tile[y * 16 + x] = {p[0], p[1], p[2], p[3]};
        }
    }
    return tile;
}

int FaceColumn(ColorCode code, SignedAxis axis) {
    // The tile's middle keeps rounding away from column edges: column 3 maps to 3.5 / 8, and
    // floor(3.5) is 3.
    return static_cast<int>(
        std::floor(Palette::Instance()->MapUVCoordinates({0.5f, 0.5f}, code, axis).x * 8));
}

std::vector<int> UsedColumns(ColorCode code) {
    std::vector<int> columns;
    for (int axis = 0; axis < 6; ++axis) columns.push_back(FaceColumn(code, static_cast<SignedAxis>(axis)));
    std::sort(columns.begin(), columns.end());
    // unique drops only neighbouring duplicates, hence the sort first.
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

int CountIf(const TilePixels& tile, bool (*predicate)(const Texel&)) {
    return static_cast<int>(std::count_if(tile.begin(), tile.end(), predicate));
}

}  // namespace tools_test
