/*
 * Generates simple meshes in code: each function adds coloured boxes or triangles to a builder and
 * lets Finish turn them into a named, shared mesh. No picture is read; the colours are passed in
 * with the shapes.
 */
#include "app/shell/SceneMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/MeshBuilder.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector3;

using Builder = engine::MeshBuilder;

// The sky at a point of the backdrop, both coordinates -1..1 across the view it covers.
Color SkyColour(float x, float y, const SkyColours& c) {
    // Height becomes 0 at the bottom of the view and 1 at the top, and the clamp holds the end
    // colours beyond it. The next line eases the blend: t = 0.25 gives about 0.16, t = 0.5 stays
    // 0.5.
    const float t = std::clamp(0.5f + 0.5f * y, 0.0f, 1.0f);
    const Color base = glm::mix(c.bottom, c.top, t * t * (3.0f - 2.0f * t));
    // The glow is centred slightly above the middle, at y = 0.1, and is wider than tall because x
    // counts for less. At its centre the exponential is 1, so the glow colour is mixed in at full
    // glowStrength.
    const float r2 = x * x * 0.6f + (y - 0.1f) * (y - 0.1f);
    return glm::mix(base, c.glow, c.glowStrength * std::exp(-r2 * 2.2f));
}

}  // namespace

std::shared_ptr<engine::Mesh> SkyBackdropMesh(float viewHalf, const SkyColours& colours) {
    // Fine enough that the colours interpolate smoothly between vertices.
    constexpr int kCells = 48;
    // The backdrop reaches four times as far as the view, so a viewHalf of 5 gives a sheet from
    // -20 to 20, and 12 of the 48 cells span the view.
    constexpr float kReach = 4.0f;
    const float half = viewHalf * kReach, kViewFraction = 1.0f / kReach;
    Builder b;
    const Vector3 towardsCamera(0.0f, 0.0f, -1.0f);
    auto at = [&](int i, int j) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / kCells,
                    v = -1.0f + 2.0f * static_cast<float>(j) / kCells;
        // Dividing by the view fraction turns sheet coordinates into view coordinates: u = 0.25
        // lies at viewHalf and becomes 1, the edge of the view.
        return std::pair{Vector3(u * half, v * half, 0.0f),
                         SkyColour(u / kViewFraction, v / kViewFraction, colours)};
    };
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const auto [p00, c00] = at(i, j);
            const auto [p10, c10] = at(i + 1, j);
            const auto [p11, c11] = at(i + 1, j + 1);
            const auto [p01, c01] = at(i, j + 1);
            // The two triangles share the diagonal from p00 to p11. Neighbouring cells compute
            // their common corners from the same indices, so positions and colours match along the
            // seams.
            b.Triangle(p00, p10, p11, towardsCamera, c00, c10, c11);
            b.Triangle(p11, p01, p00, towardsCamera, c11, c01, c00);
        }
    return b.Finish("Sky backdrop");
}

std::shared_ptr<engine::Mesh> GlassBoxMesh(float half, float edgeWidth) {
    Builder b;
    const Color white(1.0f);
    b.Box(Vector3(-half), Vector3(half), white);
    // The box's faces go in before this new submesh and the edge bars after it, so that the two
    // can be drawn with different materials.
    b.subMeshes.emplace_back();
    const float w = edgeWidth * 0.5f;
    // For each axis, the two signs pick the four edges parallel to it, 12 bars in all.
    for (int axis = 0; axis < 3; ++axis)
        for (float s1 : {-1.0f, 1.0f})
            for (float s2 : {-1.0f, 1.0f}) {
                Vector3 c(0.0f), extent(w);
                c[(axis + 1) % 3] = s1 * half;
                c[(axis + 2) % 3] = s2 * half;
                // Half a bar's width is added at each end so that the bars fill the corners: half
                // = 1 and edgeWidth = 0.1 give bars from -1.05 to 1.05.
                extent[axis] = half + w;
                b.Box(c - extent, c + extent, white);
            }
    return b.Finish("Glass box");
}

std::shared_ptr<engine::Mesh> CubeMesh(float size) {
    Builder b;
    b.Box(Vector3(-size * 0.5f), Vector3(size * 0.5f), Color(1.0f));
    return b.Finish("Cube");
}

std::shared_ptr<engine::Mesh> BlockFigureMesh() {
    // In the pixels of a player's skin: 32 tall, 16 across the shoulders; a pixel is 3 / 32 units.
    constexpr float px = 3.0f / 32.0f;
    const Color skin{0.79f, 0.57f, 0.40f, 1.0f}, hair{0.27f, 0.17f, 0.09f, 1.0f};
    const Color shirt{0.20f, 0.62f, 0.65f, 1.0f}, trousers{0.24f, 0.27f, 0.67f, 1.0f};
    const Color shoes{0.30f, 0.30f, 0.32f, 1.0f};
    Builder b;
    auto box = [&](float x0, float y0, float z0, float x1, float y1, float z1, const Color& c) {
        b.Box(Vector3(x0, y0, z0) * px, Vector3(x1, y1, z1) * px, c);
    };
    // The feet stand at y = 0 and the figure is 3 units tall. The legs meet at x = 0, while the
    // arms sit outside the body, from 4 to 8 pixels on either side.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side < 0 ? -4.0f : 0.0f, x1 = side < 0 ? 0.0f : 4.0f;
        box(x0, 0, -2, x1, 2, 2, shoes);      // a foot
        box(x0, 2, -2, x1, 12, 2, trousers);  // a leg
        const float a0 = side < 0 ? -8.0f : 4.0f, a1 = side < 0 ? -4.0f : 8.0f;
        box(a0, 12, -2, a1, 20, 2, skin);   // a forearm
        box(a0, 20, -2, a1, 24, 2, shirt);  // a sleeve
    }
    box(-4, 12, -2, 4, 24, 2, shirt);       // the body
    box(-4, 24, -4, 4, 31, 4, skin);        // the head
    box(-4, 31, -4, 4, 32, 4, hair);        // its hair, on top
    // It stands 0.01 pixel proud of the head's back at z = 4, because two faces in the same plane
    // would flicker.
    box(-4, 28, 3.5f, 4, 31, 4.01f, hair);  // and at the back
    return b.Finish("BlockFigure");
}

// The top face lies at y = 0, so things placed at that height stand on it. With side = 1 the dirt
// runs from -1 to -0.2 and the grass from there to 0.
std::shared_ptr<engine::Mesh> GrassBlockMesh(float side) {
    const float h = side * 0.5f;
    const Color grass{0.36f, 0.61f, 0.23f, 1.0f}, dirt{0.53f, 0.37f, 0.23f, 1.0f};
    Builder b;
    b.Box(Vector3(-h, -side, -h), Vector3(h, -side * 0.2f, h), dirt);
    b.Box(Vector3(-h, -side * 0.2f, -h), Vector3(h, 0.0f, h), grass);
    return b.Finish("GrassBlock");
}

// The axis must be 0, 1 or 2, as it indexes the vector's components.
std::shared_ptr<engine::Mesh> DoubleArrowMesh(int axis, float length) {
    Builder b;
    const float half = length * 0.5f, step = length * 0.09f;
    // A box from a to b along the axis, `width` across it.
    auto along = [&](float a, float c, float width) {
        Vector3 lo(-width * 0.5f), hi(width * 0.5f);
        lo[axis] = a;
        hi[axis] = c;
        b.Box(lo, hi, Color(1.0f));
    };
    // Three steps are left for the head at each end: length 1 gives steps of 0.09, a shaft from
    // -0.23 to 0.23 and tips at -0.5 and 0.5.
    const float shaftEnd = half - 3.0f * step;
    along(-shaftEnd, shaftEnd, length * 0.12f);
    for (float sign : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i) {
            const float a = sign * (shaftEnd + step * static_cast<float>(i));
            const float c = sign * (shaftEnd + step * static_cast<float>(i + 1));
            // The head narrows outwards in widths of 0.4, 0.28 and 0.16 of the length. On the
            // negative side a is greater than c, so they are put in order to keep the box's low
            // corner below its high one.
            along(std::min(a, c), std::max(a, c), length * (0.4f - 0.12f * static_cast<float>(i)));
        }
    return b.Finish("DoubleArrow");
}

}  // namespace app
