/*
 * Implements the drawing steps on a grid of colours and the parser that turns icon text into such
 * grids. Filling, pasting and the parser all draw through Put, which does the clipping and
 * blending in one place; tinting and outlining work on a copy and leave the original canvas
 * unchanged. Scaling comes last, when the art leaves the grid as an image.
 */
#include "sprites/PixelArt.h"

#include <sstream>
#include <stdexcept>

namespace sprites {

void Canvas::Put(int x, int y, atlas::Rgba colour) {
    // Callers may draw past the edges without clipping. A fully transparent colour changes
    // nothing, so Put cannot erase a pixel.
    if (!Contains(x, y) || colour.a == 0) return;
    atlas::Rgba& p = pixels_[Index(x, y)];
    // On an empty pixel the colour is stored with its own alpha, as there is nothing beneath to
    // blend with.
    if (colour.a == 255 || p.a == 0) {
        p = colour;
        return;
    }
    const float t = static_cast<float>(colour.a) / 255.0f;
    p = atlas::Mix(p, atlas::WithAlpha(colour, 255), t);
    // The pixel never becomes more transparent: alpha 128 drawn over an opaque pixel leaves it at
    // 255.
    p.a = static_cast<uint8_t>(std::max<int>(p.a, colour.a));
}

void Canvas::FillRect(int x, int y, int w, int h, atlas::Rgba colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Put(i, j, colour);
}

void Canvas::Paste(const Canvas& art, int x, int y) {
    for (int j = 0; j < art.height(); ++j)
        for (int i = 0; i < art.width(); ++i) Put(x + i, y + j, art.At(i, j));
}

Canvas Canvas::Tinted(atlas::Rgba tint) const {
    Canvas out = *this;
    for (atlas::Rgba& p : out.pixels_) {
        // A tint channel of 255 leaves the value as it is; 200 tinted by 128 gives 100. The tint's
        // own alpha plays no part.
        p.r = static_cast<uint8_t>(p.r * tint.r / 255);
        p.g = static_cast<uint8_t>(p.g * tint.g / 255);
        p.b = static_cast<uint8_t>(p.b * tint.b / 255);
    }
    return out;
}

Canvas Canvas::Outlined(atlas::Rgba colour) const {
    Canvas out = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (At(x, y).a != 0) continue;
            // Neighbours are read from the original while the outline goes into the copy,
            // otherwise fresh outline pixels would grow further outlines. Only the four direct
            // neighbours count, and a shape touching the canvas edge gets no outline beyond it.
            const bool edge =
                At(x - 1, y).a > 128 || At(x + 1, y).a > 128 || At(x, y - 1).a > 128 || At(x, y + 1).a > 128;
            if (edge) out.pixels_[Index(x, y)] = colour;
        }
    return out;
}

engine::Image Canvas::Scaled(int factor) const {
    engine::Image image(width_ * factor, height_ * factor);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Integer division repeats each art pixel: at factor 3, screen columns 0 to 2 all read
            // art column 0.
            const atlas::Rgba c = pixels_[Index(x / factor, y / factor)];
            uint8_t* p = image.Pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

// Reads line by line; a non-empty `name` means that an icon is open. Its rows are collected as
// text and turned into colours only at "end", so a colour may still be defined between "icon" and
// "end".
std::map<std::string, Canvas> ReadIconBook(std::string_view text, const std::string& sourceName) {
    std::map<char, atlas::Rgba> colours{{'.', atlas::kTransparent}};
    std::map<std::string, Canvas> icons;
    std::istringstream in{std::string(text)};
    std::string name;
    std::vector<std::string> rows;
    size_t number = 0;
    const auto fail = [&](const std::string& reason) {
        throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + reason);
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Picture rows are recognised before comments are cut off, so '#' can serve as a colour
        // character inside them.
        if (!name.empty() && line.starts_with("|")) {
            // The row ends at the last bar and anything after it is ignored: "|ab| note" gives
            // "ab".
            const size_t close = line.rfind('|');
            if (close == 0) fail("a row ends with '|'");
            rows.push_back(line.substr(1, close - 1));
            if (rows.back().size() != rows.front().size())
                fail("the rows of \"" + name + "\" differ in length");
            continue;
        }
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        if (!(words >> command)) continue;
        if (command == "color") {
            std::string key, hex;
            if (!(words >> key >> hex) || key.size() != 1 || hex.size() != 6)
                fail("color takes a character and RRGGBB");
            colours[key[0]] = atlas::Hex(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
        } else if (command == "icon") {
            if (!name.empty()) fail("\"" + name + "\" has no \"end\"");
            if (!(words >> name)) fail("icon takes a name");
            rows.clear();
        } else if (command == "end") {
            if (name.empty() || rows.empty()) fail("\"end\" without a picture");
            Canvas canvas(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) {
                    const auto colour = colours.find(rows[y][x]);
                    if (colour == colours.end()) fail(std::string("no colour is named '") + rows[y][x] + "'");
                    canvas.Put(x, y, colour->second);
                }
            // A later icon of the same name replaces the earlier one.
            icons[name] = std::move(canvas);
            // The empty name marks the icon as closed, which the next "icon" line and the check at
            // the end of the text rely on.
            name.clear();
        } else {
            fail("unknown command \"" + command + "\"");
        }
    }
    if (!name.empty()) fail("\"" + name + "\" has no \"end\"");
    return icons;
}

}  // namespace sprites
