// Glazed terracotta: each colour has its own bold motif, drawn from simple shapes around the tile's
// centre and corners, in five glaze colours.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "atlas/DyedArt.h"
#include "atlas/Noise.h"

namespace atlas {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The values index GlazedDesign::colors, so their order must match the order of colours in the
// design table.
enum Glaze { kBase, kPrimary, kAccent, kDark, kLight };

// One pixel in two coordinate systems. The centre lies between pixels 7 and 8, so cx and cy are
// always halves from -7.5 to 7.5 and never zero.
struct Point {
    int x, y;
    float cx, cy;  // from the tile centre
    float Radius() const { return std::hypot(cx, cy); }
    // The sum of two halves, so for a pixel of the tile it is a whole number from 1 to 15.
    // Thresholds on it therefore select exact diamond rings.
    float Diamond() const { return std::abs(cx) + std::abs(cy); }
    float Square() const { return std::max(std::abs(cx), std::abs(cy)); }
    float Angle() const { return std::atan2(cy, cx); }
    // Distance to the corner of the tile at (cornerX, cornerY), each 0 or 16.
    float ToCorner(int cornerX, int cornerY) const {
        // Measures from the pixel's centre, hence the half: pixel (0, 0) is about 0.71 from corner
        // (0, 0).
        return std::hypot(x + 0.5f - cornerX, y + 0.5f - cornerY);
    }
};

// Unlike std::fmod, the result is not negative for a negative value: Mod(-1, 8) is 7. The motifs
// rely on this above the first row and for negative angles.
float Mod(float value, float period) {
    return value - period * std::floor(value / period);
}

Glaze Arcs(const Point& p) {  // quarter rings sweeping between two corners, sun dots in the others
    // The two ring sets reach 10.5 pixels from corners about 22.6 apart, so they never overlap and
    // the order of the corners does not matter. The dots below, 4.5 in radius, also stay clear of
    // them.
    for (float d : {p.ToCorner(0, 0), p.ToCorner(16, 16)}) {
        if (d >= 5.5f && d < 6.5f) return kDark;
        if (d >= 6.5f && d < 9.5f) return d < 7.5f ? kLight : kPrimary;
        if (d >= 9.5f && d < 10.5f) return kDark;
    }
    for (float d : {p.ToCorner(16, 0), p.ToCorner(0, 16)}) {
        if (d < 2.5f) return kLight;
        if (d < 4.5f) return kAccent;
    }
    return kBase;
}

Glaze Bullseye(const Point& p) {  // nested diamonds
    float m = p.Diamond();
    // As the diamond distance is whole, this is only m = 1, the four centre pixels. The next steps
    // take 2..3, 4, 5..7, 8, 9..10, 11 and 12..15.
    if (m < 2) return kLight;
    if (m < 4) return kAccent;
    if (m < 5) return kDark;
    if (m < 8) return kPrimary;
    if (m < 9) return kLight;
    if (m < 11) return kBase;
    if (m < 12) return kDark;
    return kAccent;
}

Glaze Arrow(const Point& p) {  // an arrow pointing up, the way the tile is laid
    // Equal values form a chevron, since each column away from the middle adds 1.2. Pixel (7, 3)
    // gives 3.5 + 0.6 = 4.1 and pixel (3, 0) gives 0.5 + 5.4 = 5.9, so both are on the first dark
    // line.
    float head = p.y + 0.5f + std::abs(p.cx) * 1.2f;
    if (head >= 4 && head < 6) return kDark;
    if (head >= 6 && head < 9) return kLight;
    if (head >= 9 && head < 10) return kDark;
    if (std::abs(p.cx) < 1.5f && p.y >= 9) return std::abs(p.cx) < 0.6f ? kLight : kPrimary;
    if (head >= 14 && head < 16) return kPrimary;
    if (head >= 20) return kAccent;
    return kBase;
}

Glaze Waves(const Point& p) {
    // One sine period spans the 16 columns and the bands repeat every 8 rows, so the waves join on
    // all sides. Near the top the sum can be negative, which Mod folds back.
    float w = Mod(p.y + 2.5f * std::sin(2 * kPi * (p.x + 0.5f) / 16), 8);
    if (w < 1) return kLight;
    if (w < 3) return kPrimary;
    if (w < 4) return kDark;
    if (w >= 6 && w < 7 && p.x % 4 == 1) return kAccent;
    return kBase;
}

Glaze Sun(const Point& p) {
    float r = p.Radius();
    if (r < 1.8f) return kLight;
    if (r < 3.2f) return kAccent;
    if (r < 4.2f) return kDark;
    if (r < 7.2f) {
        // Splits the circle into 16 sectors of 22.5 degrees and alternates them, giving eight
        // rays. Adding kPi first makes the angle positive, so the cast truncates in one direction.
        int ray = static_cast<int>((p.Angle() + kPi) / (2 * kPi) * 16) % 2;
        return ray == 0 ? kPrimary : kBase;
    }
    for (int cx : {0, 16})
        for (int cy : {0, 16})
            if (p.ToCorner(cx, cy) < 4) return kAccent;
    return kBase;
}

Glaze SquareSpiral(const Point& p) {
    // Truncation numbers the rings from 0, the two-by-two centre, to 7, the tile's border.
    int ring = static_cast<int>(p.Square());
    bool odd = ring % 2 == 1;
    // Breaking each ring on the right makes the squares one continuous spiral.
    if (p.cx > 0 && p.cy > -1.5f && p.cy < 0) odd = !odd;
    // These two tests ignore the flip above, so the centre and border stay whole. Between them the
    // break shows: pixel (10, 7) is in ring 2, normally base, but turns primary.
    if (ring == 0) return kLight;
    if (ring == 7) return kDark;
    return odd ? kPrimary : kBase;
}

Glaze Flower(const Point& p) {  // a four-petalled bloom, with quarter blooms in the corners
    if (p.Radius() < 1.6f) return kAccent;
    float petal = 99;
    // Finds the distance to the closest petal centre. The first element spells out std::pair
    // because the list's type cannot be deduced from bare braces.
    for (auto [px, py] : {std::pair{3.2f, 0.0f}, {-3.2f, 0.0f}, {0.0f, 3.2f}, {0.0f, -3.2f}}) {
        petal = std::min(petal, std::hypot(p.cx - px, p.cy - py));
    }
    if (petal < 1.2f) return kLight;
    if (petal < 2.3f) return kPrimary;
    if (petal < 3.0f) return kDark;
    float corner = std::min({p.ToCorner(0, 0), p.ToCorner(16, 0), p.ToCorner(0, 16), p.ToCorner(16, 16)});
    if (corner < 2.2f) return kAccent;
    if (corner < 3.4f) return kPrimary;
    if (corner < 4.1f) return kDark;
    return kBase;
}

Glaze Pinwheel(const Point& p) {
    float r = p.Radius();
    if (r < 1.6f) return kDark;
    // Adding an angle that grows with the radius bends the straight sectors into curved blades: at
    // r = 5 the twist is 1.1 radians, about 63 degrees.
    float a = p.Angle() + r * 0.22f;
    int blade = static_cast<int>(Mod(a, 2 * kPi) / (kPi / 4)) % 2;
    // Must precede the blade test, since it is what ends the blades at a circle.
    if (r > 7.5f) return p.Square() > 7 ? kDark : kBase;
    if (blade == 0) return r < 5 ? kAccent : kPrimary;
    return kBase;
}

Glaze Dots(const Point& p) {
    float lx = (p.x % 8) - 3.5f;
    float ly = (p.y % 8) - 3.5f;
    float d = std::hypot(lx, ly);
    if (d < 1.1f) return kAccent;
    if (d < 2.4f) return kLight;
    if (d < 3.3f) return kDark;
    // The dot's outline ends at 3.3 and this row and column are at least 3.5 from its centre, so
    // the grid lines never cut a dot.
    if (p.x % 8 == 7 || p.y % 8 == 7) return kPrimary;
    return kBase;
}

Glaze Eye(const Point& p) {
    float m = p.Diamond();
    float k = p.Square();
    // The square tests come before the diamond ones, so the pupil keeps its corners: pixel (10,
    // 10) has m = 5 but is dark because k is 2.5.
    if (k < 1.5f) return kLight;
    if (k < 3) return kDark;
    if (m < 6.5f) return kPrimary;
    if (m < 7.5f) return kDark;
    for (int cx : {0, 16})
        for (int cy : {0, 16})
            if (p.ToCorner(cx, cy) < 3.2f) return kAccent;
    return kBase;
}

Glaze Saltire(const Point& p) {
    // Zero on either diagonal and growing by one per pixel sideways, so the smaller value draws
    // both strokes of the cross at once.
    float e = std::min(std::abs(p.cx - p.cy), std::abs(p.cx + p.cy));
    if (p.Radius() < 2.5f) return kAccent;
    if (e < 1) return kLight;
    if (e < 2) return kDark;
    if (p.x % 4 == 1 && p.y % 4 == 1) return kPrimary;
    return kBase;
}

Glaze Star(const Point& p) {
    // Summed square roots give curved-in sides and long points along the axes: pixel (11, 7)
    // scores 2.58 and is in the star, while (10, 10), at 3.16, is not.
    float s = std::sqrt(std::abs(p.cx)) + std::sqrt(std::abs(p.cy));
    if (s < 2.1f) return kLight;
    if (s < 2.8f) return kPrimary;
    // Quarter stars in the corners join with the neighbours into whole ones.
    float ex = 8 - std::abs(p.cx);
    // Never below 0.5, as |cy| is at most 7.5, so the square roots are always defined.
    float ey = 8 - std::abs(p.cy);
    float corner = std::sqrt(ex) + std::sqrt(ey);
    if (corner < 2.0f) return kLight;
    if (corner < 2.6f) return kPrimary;
    if (s > 4.5f && s < 4.9f) return kDark;
    return kBase;
}

Glaze Spiral(const Point& p) {
    float r = p.Radius();
    if (r < 1.5f) return kLight;
    // A full turn adds exactly one band period of 4, which hides the jump of the angle from kPi to
    // -kPi: at r = 6 the two sides give 8 and 4, and both fold to 0.
    float band = Mod(r + p.Angle() * 4 / (2 * kPi), 4);
    if (band < 1.3f) return kAccent;
    if (band < 2) return kDark;
    return r > 7.5f ? kPrimary : kBase;
}

Glaze LeavesMotif(const Point& p) {
    float lx = (p.x % 8) - 3.5f;
    float ly = (p.y % 8) - 3.5f;
    // One leaf per quadrant, lying along the diagonal.
    float u = (lx + ly) * 0.7071f;
    // u and v are the cell's axes turned by 45 degrees (0.7071 is one over the root of two): u
    // runs along the leaf and v across it.
    float v = (lx - ly) * 0.7071f;
    // Ellipse equation with half-axes 4.2 and 2.0: below 1 is inside the leaf, and 1 to 1.5
    // becomes its outline.
    float leaf = (u / 4.2f) * (u / 4.2f) + (v / 2.0f) * (v / 2.0f);
    if (leaf < 1) return std::abs(v) < 0.5f ? kDark : (v < 0 ? kLight : kPrimary);
    if (leaf < 1.5f) return kDark;
    if ((p.x % 8 == 0 && p.y % 8 == 7) || (p.x % 8 == 7 && p.y % 8 == 0)) return kAccent;
    return kBase;
}

Glaze Zigzag(const Point& p) {
    float tri = std::abs(Mod(p.x + 0.5f, 8) - 4);
    // tri is a triangle wave between 0.5 and 3.5, so z always ends in .5 and the tests choose
    // single steps: 0.5 and 1.5 dark, 2.5 light, 4.5 accent.
    float z = Mod(p.y + tri, 6);
    if (z < 2) return kDark;
    if (z < 3) return kLight;
    if (z >= 4.5f && z < 5 + 0.1f) return kAccent;
    return kBase;
}

Glaze Corners(const Point& p) {
    float m = p.Diamond();
    // Accent needs the border ring and m of at least 13: pixel (0, 2) qualifies, but (1, 1) also
    // has m = 13 and stays primary, as its square distance is only 6.5.
    if (m > 8.5f) return p.Square() > 6.5f && m > 12 ? kAccent : kPrimary;
    if (m > 7.5f) return kDark;
    if (p.Square() < 2) return kPrimary;
    if (m >= 4 && m < 5) return kDark;
    return kBase;
}

using Motif = Glaze (*)(const Point&);

struct GlazedDesign {
    Motif motif;
    uint32_t colors[5];  // base, primary, accent, dark, light
};

// Indexed by dye, so the rows must stay in family order.
const GlazedDesign kDesigns[16] = {
    {Arcs, {0xeef0ee, 0x64a8cf, 0xe9c03f, 0x4d5a66, 0xffffff}},          // white
    {Bullseye, {0xdb8330, 0xc2571b, 0x2f9690, 0x5a2a10, 0xf6e2b0}},      // orange
    {Arrow, {0xdd7fd1, 0xb33aa6, 0xf5c6ee, 0x6c1a66, 0xfff0fc}},         // magenta
    {Waves, {0x5ea7dd, 0x8cc8ef, 0xe9d36a, 0x1f4f8e, 0xf4fbff}},         // light blue
    {Sun, {0xf0c64a, 0xfde08a, 0xd27a22, 0x8a4a12, 0xfffbe0}},           // yellow
    {SquareSpiral, {0xa6d64a, 0x5b9020, 0xeef3a0, 0x2f5410, 0xf4fbd0}},  // lime
    {Flower, {0xf1a3bd, 0xe06d98, 0xfff2a8, 0xa8406e, 0xfde6ee}},        // pink
    {Pinwheel, {0x53595d, 0x9aa3a6, 0x3b8f98, 0x2b2f32, 0xd6dcde}},      // gray
    {Dots, {0xa5acaf, 0x878e91, 0x2f8f95, 0x5a6063, 0xf2f4f4}},          // light gray
    {Eye, {0x3a8c95, 0x6cb6bd, 0x3a4246, 0x1f4b50, 0xdff3f3}},           // cyan
    {Saltire, {0x7a33a8, 0x5c2284, 0xeec04a, 0x3a1456, 0xc896e6}},       // purple
    {Star, {0x3a48a6, 0x6c86da, 0xe2c35c, 0x242e70, 0xf2f4ff}},          // blue
    {Spiral, {0x8c6440, 0xb38a5c, 0x3e9aa0, 0x4a3220, 0xf0dcb8}},        // brown
    {LeavesMotif, {0x63802a, 0x9cbc4a, 0xe5d35a, 0x334812, 0xd6eb9a}},   // green
    {Zigzag, {0xb63a32, 0x8a2420, 0xf2c45a, 0x6a1414, 0xf4a08c}},        // red
    {Corners, {0x1e1e22, 0xa02a2a, 0xe2c35c, 0x45454c, 0xd0d0d4}},       // black
};

}  // namespace

BlockFaces GlazedTerracottaArt(int dye) {
    // An index out of range falls back to white at either end, so 16 is white here, whereas the
    // lookup in DyeColors.cpp clamps it to black.
    const GlazedDesign& design = kDesigns[dye < 0 || dye > 15 ? 0 : dye];
    const uint32_t seed = 3500 + dye * 10;
    return BlockFaces::Same(Tile::Paint([&](int x, int y) {
        Point p{x, y, x - 7.5f, y - 7.5f};
        // The motif's result is the colour index. For dye 1, pixel (7, 7) has diamond distance 1,
        // so Bullseye returns kLight, which is 4, and the colour is 0xf6e2b0.
        Rgba color = Hex(design.colors[design.motif(p)]);
        // The glaze pools slightly unevenly.
        return Shade(color, 0.96f + 0.07f * Random01(seed, x, y));
    }));
}

}  // namespace atlas
