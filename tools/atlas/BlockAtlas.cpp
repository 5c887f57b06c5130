#include "atlas/BlockAtlas.h"

#include <array>
#include <cmath>

#include "atlas/BlockArt.h"
#include "model/Palette.h"

namespace atlas {

namespace {

constexpr std::array<SignedAxis, 6> kAxes = {SignedAxis::PosX, SignedAxis::PosY, SignedAxis::PosZ,
                                             SignedAxis::NegX, SignedAxis::NegY, SignedAxis::NegZ};

// The atlas column the palette shows a face of this kind in. Asking the palette (rather than keeping
// a second table of map styles here) keeps the art where the game looks for it.
int ColumnOf(ColorCode code, SignedAxis axis) {
    engine::Vector2 uv = Palette::Instance()->MapUVCoordinates({0.5f, 0.5f}, code, axis);
    return static_cast<int>(std::floor(uv.x * kAtlasColumns));
}

const Tile& FaceArt(const BlockFaces& faces, SignedAxis axis) {
    if (axis == SignedAxis::PosY) return faces.top;
    if (axis == SignedAxis::NegY) return faces.bottom;
    return faces.sides;
}

void PutTile(engine::Image& image, const Tile& tile, int column, int row) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const Rgba& c = tile.At(x, y);
            uint8_t* pixel = image.Pixel(column * kTileSize + x, row * kTileSize + y);
            pixel[0] = c.r;
            pixel[1] = c.g;
            pixel[2] = c.b;
            pixel[3] = c.a;
        }
    }
}

// One atlas row. Where two faces share a column, the sides win over top and bottom: a TopDifferent
// kind's bottom is drawn with its side tile. Columns no face uses repeat the column before them, so
// that filtering at a tile's edge never reaches into unrelated pixels.
void PutRow(engine::Image& image, ColorCode code, const BlockFaces& faces) {
    std::array<const Tile*, kAtlasColumns> columns{};
    for (SignedAxis axis : {SignedAxis::NegY, SignedAxis::PosY})
        columns.at(ColumnOf(code, axis)) = &FaceArt(faces, axis);
    for (SignedAxis axis : kAxes) {
        if (axis != SignedAxis::PosY && axis != SignedAxis::NegY)
            columns.at(ColumnOf(code, axis)) = &faces.sides;
    }
    const Tile* previous = columns[0];
    for (int column = 0; column < kAtlasColumns; ++column) {
        if (!columns[column]) columns[column] = previous;
        previous = columns[column];
        if (columns[column]) PutTile(image, *columns[column], column, static_cast<int>(code));
    }
}

}  // namespace

engine::Image BuildBlockAtlas() {
    engine::Image image(kAtlasColumns * kTileSize, kAtlasRows * kTileSize);
    for (int value = 0; value < kColorCodeCount; ++value) {
        const ColorCode code = static_cast<ColorCode>(value);
        if (std::optional<BlockFaces> faces = BlockArt(code)) PutRow(image, code, *faces);
    }
    return image;
}

}  // namespace atlas
