#pragma once
// Pixel art as the sprite step works with it: a grid of art pixels (each later drawn as a square of
// screen pixels), the icons read from their text form, and the few drawing steps the button faces need.
#include <map>
#include <string>
#include <string_view>

#include "atlas/Color.h"
#include "engine/Image.h"

namespace sprites {

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, atlas::kTransparent) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    atlas::Rgba At(int x, int y) const { return Contains(x, y) ? pixels_[Index(x, y)] : atlas::kTransparent; }
    // Writes inside the canvas only; a colour with some transparency is blended over what is there.
    void Put(int x, int y, atlas::Rgba colour);
    void FillRect(int x, int y, int w, int h, atlas::Rgba colour);
    // Draws `art` with its top left corner at (x, y), its transparent pixels leaving the canvas alone.
    void Paste(const Canvas& art, int x, int y);
    // Every colour channel multiplied by `tint` (the way a UI image is tinted), alpha kept.
    Canvas Tinted(atlas::Rgba tint) const;
    // A one-pixel outline of `colour` around every shape: transparent pixels next to opaque ones.
    Canvas Outlined(atlas::Rgba colour) const;

    // Each art pixel as factor x factor screen pixels.
    engine::Image Scaled(int factor) const;

  private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_ = 0, height_ = 0;
    std::vector<atlas::Rgba> pixels_;
};

// The icons of a text file in the form of tools/sprites/Icons.txt, by name. Throws std::runtime_error
// "<sourceName>:<line>: <reason>" for an unknown colour, uneven rows or a missing "end".
std::map<std::string, Canvas> ReadIconBook(std::string_view text, const std::string& sourceName);

}  // namespace sprites
