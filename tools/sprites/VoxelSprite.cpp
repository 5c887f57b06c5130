#include "sprites/VoxelSprite.h"

#include <algorithm>
#include <cmath>

namespace sprites {
namespace {

constexpr float kFrontShade = 0.8f;
constexpr float kRightShade = 0.62f;
const atlas::Rgba kOutline = atlas::Hex(0x1b1b1b);

bool Opaque(const content::ModelSource& model, const KindColours& colours, const Vector3i& cell) {
    const ColorCode kind = model.At(cell);
    return kind != ColorCode::Clear && colours[static_cast<size_t>(kind)].a == 255;
}

}  // namespace

Canvas DrawVoxelSprite(const content::ModelSource& model, const KindColours& colours, int size) {
    const Vector3i s = model.size();
    // A cell is 2k art pixels wide with a top k high and sides k high.
    // One art pixel all round stays free for the outline.
    const int inner = size - 2;
    const int across = s.x + s.z;
    const int k = std::max(1, std::min(inner / across, (2 * inner) / (across + 2 * s.y)));
    const float width = static_cast<float>(across * k);
    const float left =
        1.0f + std::floor((static_cast<float>(inner) - width) / 2.0f) + static_cast<float>(s.z * k);
    const float top = 1.0f + static_cast<float>(inner) - static_cast<float>(across * k) / 2.0f;
    const float kf = static_cast<float>(k);
    // Screen point of the corner (X, Y, Z): x = left + (X - Z) k, y = top + (X + Z) k / 2 - Y k.
    Canvas canvas(size, size);
    std::vector<Vector3i> cells;
    for (const PositionBlock& b : model.Blocks()) cells.push_back(b.Position());
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Vector3i& a, const Vector3i& b) { return a.x + a.y + a.z < b.x + b.y + b.z; });
    for (const Vector3i& c : cells) {
        const atlas::Rgba colour = colours[static_cast<size_t>(model.At(c))];
        const float x = static_cast<float>(c.x), y = static_cast<float>(c.y), z = static_cast<float>(c.z);
        const bool showTop = !Opaque(model, colours, c + Vector3i{0, 1, 0});
        const bool showFront = !Opaque(model, colours, c + Vector3i{0, 0, 1});
        const bool showRight = !Opaque(model, colours, c + Vector3i{1, 0, 0});
        const int x0 = static_cast<int>(std::floor(left + (x - z - 1) * kf)) - 1;
        const int y0 = static_cast<int>(std::floor(top + (x + z) * kf / 2 - (y + 1) * kf)) - 1;
        for (int py = y0; py <= y0 + 3 * k + 2; ++py)
            for (int px = x0; px <= x0 + 2 * k + 2; ++px) {
                const float sx = (static_cast<float>(px) + 0.5f - left) / kf;
                const float sy = (static_cast<float>(py) + 0.5f - top) / kf;
                const auto inside = [](float a, float b) {
                    return a >= 0.0f && a < 1.0f && b >= 0.0f && b < 1.0f;
                };
                // Top face: a = X - x, b = Z - z on Y = y + 1.
                const float alpha = sx - (x - z), beta = 2.0f * (sy + y + 1.0f) - (x + z);
                const float ta = (alpha + beta) / 2.0f, tb = (beta - alpha) / 2.0f;
                // Front face Z = z + 1: a = X - x, c = Y - y.
                const float fa = sx - x + z + 1.0f, fc = (x + fa + z + 1.0f) / 2.0f - sy - y;
                // Right face X = x + 1: b = Z - z, c = Y - y.
                const float rb = x + 1.0f - z - sx, rc = (x + 1.0f + z + rb) / 2.0f - sy - y;
                if (showTop && inside(ta, tb))
                    canvas.Put(px, py, colour);
                else if (showFront && inside(fa, fc))
                    canvas.Put(px, py, atlas::WithAlpha(atlas::Shade(colour, kFrontShade), colour.a));
                else if (showRight && inside(rb, rc))
                    canvas.Put(px, py, atlas::WithAlpha(atlas::Shade(colour, kRightShade), colour.a));
            }
    }
    return canvas.Outlined(kOutline);
}

}  // namespace sprites
