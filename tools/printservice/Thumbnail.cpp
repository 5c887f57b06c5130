/*
 * Projects the model's triangles once to find how far the picture reaches, sizes the image to fit,
 * then fills the triangles one after another into an RGB buffer, with a depth buffer deciding
 * which surface stays visible. Every triangle gets one flat brightness, worked out from its
 * projected corners, so the model needs to supply no normals. The finished pixels go to the PNG
 * encoder, which returns its bytes through a callback that collects them in a vector.
 */
#include "Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
// Static: the program that runs the service in-process has the engine's copy of the encoder too.
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace printservice {

namespace {

// The three axes are perpendicular and of unit length, so lengths and angles survive the
// projection and Shade can take its normals in these coordinates.
struct View {
    double u, v, depth;  // screen right, screen up, away from the viewer
};

// Turned 35 degrees about the vertical (z) and looked at from 30 degrees above.
View Project(const Point& p) {
    constexpr double kTurn = 35.0 * M_PI / 180.0, kTilt = 30.0 * M_PI / 180.0;
    const double x = p[0] * std::cos(kTurn) - p[1] * std::sin(kTurn);
    const double y = p[0] * std::sin(kTurn) + p[1] * std::cos(kTurn);
    const double z = p[2];
    // A point straight up at (0, 0, 1) becomes u 0, v 0.87, depth -0.5: higher points are drawn
    // further up and also count as nearer.
    return {x, z * std::cos(kTilt) + y * std::sin(kTilt), y * std::cos(kTilt) - z * std::sin(kTilt)};
}

// Brightness of a facet: two-sided, so the facet's winding does not matter.
double Shade(const View& a, const View& b, const View& c) {
    const double ux = b.u - a.u, uy = b.v - a.v, uz = b.depth - a.depth;
    const double vx = c.u - a.u, vy = c.v - a.v, vz = c.depth - a.depth;
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A facet without area has no normal; a fixed middle brightness avoids dividing by zero.
    if (length == 0) return 0.5;
    nx /= length, ny /= length, nz /= length;
    const double lx = -0.4, ly = 0.6, lz = -0.7;  // from the upper left, towards the viewer
    const double l = std::sqrt(lx * lx + ly * ly + lz * lz);
    // The result runs from 0.35 for a facet edge-on to the light up to 1 for one facing it, so a
    // colour channel multiplied by it still fits in a byte.
    return 0.35 + 0.65 * std::abs(nx * lx + ny * ly + nz * lz) / l;
}

// The encoder may deliver its output in several pieces, so each one is added at the end; `context`
// is the vector that RenderThumbnail passes in.
void Append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    out.insert(out.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

}  // namespace

std::vector<uint8_t> RenderThumbnail(const StlModel& model, int longSide) {
    std::vector<std::array<View, 3>> views;
    // The bounds start inverted so that the first corner replaces them. With no triangles they
    // stay inverted, the spans below fall back to their minimum, and the result is a plain
    // background square.
    double minU = std::numeric_limits<double>::max(), maxU = -minU, minV = minU, maxV = -minU;
    for (const Triangle& t : model.triangles) {
        auto& view = views.emplace_back();
        for (int i = 0; i < 3; ++i) {
            view[i] = Project(t[i]);
            minU = std::min(minU, view[i].u), maxU = std::max(maxU, view[i].u);
            minV = std::min(minV, view[i].v), maxV = std::max(maxV, view[i].v);
        }
    }
    // A minimum span keeps the scale finite when all corners project onto one point.
    const double spanU = std::max(maxU - minU, 1e-6), spanV = std::max(maxV - minV, 1e-6);
    const double inner = longSide * 0.9;
    // One scale serves both axes, which preserves the proportions. With longSide 256 and spans of
    // 20 and 10, inner is 230.4 and the scale 11.52, giving a picture of 256 x 128 with margins of
    // 12.8 and 6.4 pixels.
    const double pixelsPerUnit = inner / std::max(spanU, spanV);
    const int width = std::max(1, static_cast<int>(std::lround(spanU * pixelsPerUnit / 0.9)));
    const int height = std::max(1, static_cast<int>(std::lround(spanV * pixelsPerUnit / 0.9)));
    const double offsetU = (width - spanU * pixelsPerUnit) / 2,
                 offsetV = (height - spanV * pixelsPerUnit) / 2;

    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 245);
    // Starting at the largest value lets the first triangle that covers a pixel win it.
    std::vector<double> depth(static_cast<size_t>(width) * height, std::numeric_limits<double>::max());
    for (const auto& view : views) {
        double px[3], py[3];
        for (int i = 0; i < 3; ++i) {
            px[i] = offsetU + (view[i].u - minU) * pixelsPerUnit;
            py[i] = height - (offsetV + (view[i].v - minV) * pixelsPerUnit);  // rows from the top
        }
        // Twice the signed area in pixels. It also divides the weights below, where its sign
        // cancels out, so both windings are filled; a triangle seen edge-on would divide by almost
        // zero and is skipped.
        const double area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        if (std::abs(area) < 1e-12) continue;
        const double brightness = Shade(view[0], view[1], view[2]);
        // The triangle's bounding box, clipped to the picture so that the buffer indices stay in
        // range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Coverage is tested at the pixel's centre, not at its corner.
                const double sx = x + 0.5, sy = y + 0.5;
                const double w0 = ((px[1] - sx) * (py[2] - sy) - (px[2] - sx) * (py[1] - sy)) / area;
                const double w1 = ((px[2] - sx) * (py[0] - sy) - (px[0] - sx) * (py[2] - sy)) / area;
                const double w2 = 1 - w0 - w1;
                // A negative weight puts the centre outside the triangle. Centres exactly on an
                // edge count as inside, so neighbouring triangles leave no gap between them.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                // Without perspective, depth varies linearly across the triangle, so the corner
                // weights give it directly.
                const double d = w0 * view[0].depth + w1 * view[1].depth + w2 * view[2].depth;
                const size_t at = static_cast<size_t>(y) * width + x;
                // At equal depth the triangle drawn first keeps the pixel.
                if (d >= depth[at]) continue;
                depth[at] = d;
                // An orange print-plastic colour.
                rgb[at * 3 + 0] = static_cast<uint8_t>(std::lround(235 * brightness));
                rgb[at * 3 + 1] = static_cast<uint8_t>(std::lround(140 * brightness));
                rgb[at * 3 + 2] = static_cast<uint8_t>(std::lround(60 * brightness));
            }
    }
    std::vector<uint8_t> png;
    stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3);
    return png;
}

}  // namespace printservice
