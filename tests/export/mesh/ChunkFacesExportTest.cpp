// The mesh exports of a creation's block chunks keep one quad per visible face, byte for byte, whatever the
// display draws (it merges faces): the hashes are those of the files written while the display still
// drew those very faces.
#include <gtest/gtest.h>

#include <cmath>

#include "export/mesh/MeshExport.h"
#include "export/support/MeshExportTestSupport.h"

namespace ExporterImporter {
namespace {

// Three chunks per axis, the last short: layered ground on the grass, a pond, a glass box with stained
// panes, a tree's leaves, lava and loose blocks of every kind in the air.
std::vector<PositionBlock> MixedBlocks(int size) {
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z) {
                const int ground = 8 + static_cast<int>(3 * std::sin(x * 0.3) + 2 * std::cos(z * 0.25));
                const uint32_t h =
                    (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                     static_cast<uint32_t>(z) * 83492791u) %
                    97;
                ColorCode kind = ColorCode::Clear;
                if (y < ground - 2)
                    kind = h == 0 ? ColorCode::GoldBlock : ColorCode::Stone;
                else if (y < ground)
                    kind = ColorCode::Dirt;
                else if (y == ground)
                    kind = ColorCode::GrassBlock;
                else if (y <= 10 && x > 20 && x < 30 && z > 5 && z < 15)
                    kind = ColorCode::Water;
                else if (x >= 4 && x < 12 && z >= 24 && z < 32 && y < 20 &&
                         (x == 4 || x == 11 || z == 24 || z == 31))
                    kind = h % 3 ? ColorCode::Glass : ColorCode::StainedGlassLightBlue;
                else if (std::abs(x - 30) + std::abs(y - 24) + std::abs(z - 30) < 5)
                    kind = ColorCode::OakLeaves;
                else if (x == 35 && z == 5 && y == ground + 1)
                    kind = ColorCode::Lava;
                else if (h == 1)
                    kind = static_cast<ColorCode>(1 + (x + y + z) % (kColorCodeCount - 1));
                if (kind != ColorCode::Clear) blocks.emplace_back(kind, x, y, z);
            }
    return blocks;
}

TEST(ChunkFacesExport, AMixedCreationsFilesKeepTheirBytes) {
    const std::vector<PositionBlock> blocks = MixedBlocks(40);
    test::CreationMeshes creation(blocks, 40);
    test::TempFolder folder;
    WriteSTL(folder / "binary.stl", creation.meshes, true, false);
    WriteSTL(folder / "ascii.stl", creation.meshes, false, false);
    WriteSTL(folder / "print.stl", creation.meshes, true, true);
    WriteOBJ(folder / "creation.obj", creation.meshes);
    WritePLY(folder / "creation.ply", creation.meshes);
    const std::pair<const char*, const char*> expected[] = {
        {"binary.stl", "bbf7dcbb3624fc6ea8162ca63d6ead5c46c1085003e69996af88866801d8f0a5"},
        {"ascii.stl", "c996dc8fb69c5762d1c90c4057776fba405f79d8fb198f72a30510d10fa467f6"},
        {"print.stl", "143446ca28ef8c145cd6b1ce1aed84368963251834ef45854848879952d502e0"},
        {"creation.obj", "b6e04cd0bddfb0e05f5a5c9262de0d2ed5a98482e29046b8032805c53a122362"},
        {"creation.ply", "9a4e096d3c6988bcdf601620b4a00320f52580e62106a3fdff7c3f0d7a70d118"},
    };
    for (const auto& [file, hash] : expected) EXPECT_EQ(test::Sha256(folder / file), hash) << file;
}

}  // namespace
}  // namespace ExporterImporter
