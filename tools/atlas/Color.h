#pragma once
// Colours of the block art: 8-bit RGBA with the few blend operations the painters need.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace atlas {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    bool operator==(const Rgba&) const = default;
};

// 0xRRGGBB, as colours are usually written down.
constexpr Rgba Hex(uint32_t rgb, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
            alpha};
}

constexpr Rgba kTransparent{0, 0, 0, 0};

uint8_t ClampByte(float value);
// Linear blend of all four channels; t = 0 gives a, t = 1 gives b.
Rgba Mix(Rgba a, Rgba b, float t);
// Multiplies the colour channels (not alpha) by a factor: below 1 darkens, above 1 brightens.
Rgba Shade(Rgba c, float factor);
Rgba WithAlpha(Rgba c, uint8_t alpha);
// Perceived brightness in [0, 1].
float Luma(Rgba c);

// A few hand-picked shades from dark to light. Pixel art picks from such a ramp instead of blending
// freely, which keeps the tiles crisp.
class Ramp {
  public:
    Ramp(std::initializer_list<Rgba> shades) : shades_(shades) {}
    // A ramp of `count` shades spread evenly around a base colour, from `dark` to `light` times it.
    static Ramp Around(Rgba base, int count, float dark, float light);

    // The shade for t in [0, 1] (clamped).
    Rgba Pick(float t) const;
    Rgba operator[](int i) const { return shades_[std::clamp(i, 0, Size() - 1)]; }
    int Size() const { return static_cast<int>(shades_.size()); }

  private:
    std::vector<Rgba> shades_;
};

}  // namespace atlas
