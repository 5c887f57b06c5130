#pragma once
// A CPU-side RGBA8 picture: textures, sprites, render read-backs and encoded files all pass through it.
// Rows run from the top of the picture down. `version` changes with every edit so that a renderer
// knows when to upload it again.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
    uint64_t version = 0;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    void MarkChanged() { ++version; }
};

}  // namespace engine
