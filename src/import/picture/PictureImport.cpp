/*
 * Turns the bytes of a picture into placed blocks and a short report. The requested size is
 * checked first, then the picture is decoded and scaled, and each pixel that is opaque enough is
 * matched to a kind, counted and given a cell. The blocks are sorted at the end, because the pixel
 * loop does not visit cells in the promised order, and the counts become the report lines.
 */
#include "import/picture/PictureImport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/ImageCodec.h"
#include "engine/ImageScaling.h"
#include "formats/Errors.h"
#include "import/picture/NearestKind.h"
#include "model/ColorCode.h"

namespace importing {

namespace {

constexpr uint8_t kOpaqueEnough = 128;

// The codec's own error is rethrown as the FormatError that ReadPicture promises its callers.
engine::Image Decode(std::span<const uint8_t> bytes, int size) {
    try {
        return engine::ImageCodec::DecodePicture(bytes, {.longestAtLeast = size});
    } catch (const engine::ImageCodecError& error) {
        throw formats::FormatError(error.what());
    }
}

// The longer side made `size` when it is longer, the other in proportion (at least one block).
engine::Image ScaledDown(const engine::Image& picture, int size) {
    const int longer = std::max(picture.width, picture.height);
    if (longer <= size) return picture;
    // Multiplies before dividing, in double, so nothing is truncated early. For 400 x 100 at size
    // 16 the sides become 16 and 4; for 1000 x 10 the shorter side rounds to 0 and is raised to 1.
    const auto along = [&](int side) {
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * size / longer)));
    };
    return engine::ScaleImage(picture, along(picture.width), along(picture.height));
}

}  // namespace

PictureBlocks ReadPicture(std::span<const uint8_t> bytes, const PictureOptions& options) {
    if (options.size < 1 || options.size > kMaxPictureSize)
        throw formats::FormatError("a picture size of " + std::to_string(options.size) + " is outside 1 to " +
                                   std::to_string(kMaxPictureSize));
    const engine::Image picture = ScaledDown(Decode(bytes, options.size), options.size);
    // Built on the first call and shared by later ones, so the candidate kinds are gathered and
    // ordered once.
    static const NearestKind nearest;

    PictureBlocks result;
    result.width = picture.width;
    result.height = picture.height;
    result.buildSize = std::max(picture.width, picture.height);
    const int s = result.buildSize;
    // A 16 x 9 picture has s = 16, left = 0, middle = 8 and back = 3. As a wall its top row lands
    // at y = 8 and its bottom row at y = 0; on the floor the rows run from z = 11 down to z = 3.
    const int left = (s - picture.width) / 2, middle = s / 2, back = (s - picture.height) / 2;
    std::array<size_t, kColorCodeCount> counts{};
    size_t transparent = 0;
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const uint8_t* p = picture.Pixel(px, py);
            if (p[3] < kOpaqueEnough) {
                ++transparent;
                continue;
            }
            const ColorCode kind = nearest.Of(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
            ++counts[static_cast<int>(kind)];
            // The camera looks along +z with +x to its right: the picture's rows run down y (a wall) or
            // towards the camera along z (the floor).
            const Vector3i cell = options.placement == PicturePlacement::Wall
                                      ? Vector3i(left + px, picture.height - 1 - py, middle)
                                      : Vector3i(left + px, 0, back + picture.height - 1 - py);
            result.blocks.emplace_back(kind, cell);
        }
    // No two pixels share a cell, so the comparison never meets a tie and the order is fully
    // determined.
    std::sort(result.blocks.begin(), result.blocks.end(), [](const PositionBlock& a, const PositionBlock& b) {
        const Vector3i &p = a.Position(), &q = b.Position();
        return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
    });

    std::vector<std::pair<size_t, int>> used;
    for (int value = 1; value < kColorCodeCount; ++value)
        if (counts[value]) used.emplace_back(counts[value], value);
    // Stable, so kinds with equal counts stay in ascending order of value and the report is the
    // same each time.
    std::stable_sort(used.begin(), used.end(),
                     [](const auto& p, const auto& q) { return p.first > q.first; });
    for (const auto& [count, value] : used)
        result.lines.push_back(std::to_string(count) + " x pixels -> " +
                               std::string(ColorCodeName(static_cast<ColorCode>(value))) +
                               " (nearest colour)");
    if (transparent)
        result.lines.push_back(std::to_string(transparent) + " x transparent pixels -> no block");
    return result;
}

}  // namespace importing
