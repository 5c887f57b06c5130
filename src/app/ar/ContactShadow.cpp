#include "app/ar/ContactShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/MeshBuilder.h"

namespace app {
namespace {

// At most this many shadow cells per side: a large creation's footprint is sampled coarser.
constexpr int kMaxCells = 48;
// How far the blur spreads, in shadow cells, and how dark its core is.
constexpr int kSpread = 3;
constexpr float kOpacity = 0.6f;

}  // namespace

std::shared_ptr<engine::Mesh> ContactShadowMesh(const std::vector<PositionBlock>& blocks, int buildSize,
                                                float lift) {
    engine::MeshBuilder builder;
    if (blocks.empty() || buildSize <= 0) return builder.Finish("Contact shadow");
    const int step = (buildSize + kMaxCells - 1) / kMaxCells;
    const int cells = (buildSize + step - 1) / step;
    const int side = cells + 2 * kSpread;
    // Which columns stand on something, nearer the ground counting more.
    std::vector<float> cover(static_cast<size_t>(side) * side, 0.0f);
    auto at = [side](std::vector<float>& grid, int x, int z) -> float& {
        return grid[static_cast<size_t>(z) * side + x];
    };
    for (const PositionBlock& block : blocks) {
        const Vector3i p = block.Position();
        const float height = static_cast<float>(p.y) / static_cast<float>(buildSize);
        float& c = at(cover, p.x / step + kSpread, p.z / step + kSpread);
        c = std::max(c, 1.0f - 0.6f * height);
    }
    // A box blur twice, along x then z: soft edges that fade to nothing at the border.
    std::vector<float> blurred = cover;
    for (int pass = 0; pass < 2; ++pass)
        for (int axis = 0; axis < 2; ++axis) {
            std::vector<float> next(blurred.size(), 0.0f);
            for (int z = 0; z < side; ++z)
                for (int x = 0; x < side; ++x) {
                    float sum = 0.0f;
                    for (int d = -kSpread / 2 - 1; d <= kSpread / 2 + 1; ++d) {
                        const int sx = axis == 0 ? x + d : x, sz = axis == 1 ? z + d : z;
                        if (sx >= 0 && sz >= 0 && sx < side && sz < side) sum += at(blurred, sx, sz);
                    }
                    at(next, x, z) = sum / static_cast<float>(kSpread / 2 * 2 + 3);
                }
            blurred = std::move(next);
        }
    // One quad per shadow cell between the cell corners' shades.
    const float cellSize = 2.0f * static_cast<float>(step) / static_cast<float>(buildSize);
    const float y = lift;
    auto corner = [&](int x, int z) {
        float sum = 0.0f;
        int count = 0;
        for (int dz = -1; dz <= 0; ++dz)
            for (int dx = -1; dx <= 0; ++dx)
                if (x + dx >= 0 && z + dz >= 0 && x + dx < side && z + dz < side) {
                    sum += at(blurred, x + dx, z + dz);
                    ++count;
                }
        const float alpha = std::clamp(kOpacity * sum / std::max(count, 1) * 1.6f, 0.0f, kOpacity);
        return std::pair{
            engine::Vector3(-1.0f + (x - kSpread) * cellSize, y, -1.0f + (z - kSpread) * cellSize),
            engine::Color(0.0f, 0.0f, 0.0f, alpha)};
    };
    const engine::Vector3 up(0.0f, 1.0f, 0.0f);
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            const auto [p00, c00] = corner(x, z);
            const auto [p10, c10] = corner(x + 1, z);
            const auto [p11, c11] = corner(x + 1, z + 1);
            const auto [p01, c01] = corner(x, z + 1);
            if (c00.w + c10.w + c11.w + c01.w < 1e-3f) continue;
            builder.Triangle(p00, p10, p11, up, c00, c10, c11);
            builder.Triangle(p11, p01, p00, up, c11, c01, c00);
        }
    return builder.Finish("Contact shadow");
}

}  // namespace app
